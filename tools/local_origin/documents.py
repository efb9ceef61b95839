"""The XML documents of the site: playlists, media selection answers, subtitles and the like."""

from html import escape

from .addresses import DOMAIN
from .media import CLIP_SECONDS

SUBTITLES_PATH = "/subtitles/programme.xml"

_SUBTITLE_SECONDS = 4
_SUBTITLE_STYLES = {"narrator": "white", "first": "yellow", "second": "cyan"}
# Each document's language, and the texts that take turns in it.
SUBTITLES = {
    "programme": ("en", (
        "This subtitle begins at {second} seconds.",
        '<span style="first">Is it {second} seconds already?</span>'
        '<span style="second">It is, on the dot.</span>',
        'At {second} seconds a line breaks,<br/><span tts:color="#00FF00">and turns green.</span>',
    )),
    # Spans inside spans, which show their words without their tags.
    "nested": ("en", (
        '<span style="first"><span>Nested <span>words</span> show</span></span>'
        '<span style="second"><span>without <span>their</span> tags.</span></span>',
    )),
    "right-to-left": ("ar", (
        'مرحبا بالعالم<span style="first">!</span>',
        '<span style="first">هل مرت {second} ثوان؟</span><span style="second">نعم، تماما.</span>',
    )),
}
_WELSH = {
    "defaultErrorMessage": "Nid yw'r cynnwys hwn i'w weld yn gweithio.",
    "tryAgain": "Rhowch gynnig arall arni",
}


def playlist(sample, addresses):
    poster = addresses.site_url("/posters/$recipe/blue.jpg")
    embed = "allowed" if sample.embeddable else "blocked"
    return _document("playlist", {"xmlns": f"http://{DOMAIN}/2008/playlist"}, [
        _text("id", f"tag:{DOMAIN},2008:{sample.name}"),
        _text("title", sample.summary),
        _text("summary", f"The local origin's sample \"{sample.name}\"."),
        _element("link", {"rel": "holding", "href": poster, "type": "image/jpeg",
                          "width": 1280, "height": 720}),
        _element("rights", {}, [_element("right", {"name": "embed"}, [embed])]),
        *map(_playlist_item, sample.items),
    ])


def _playlist_item(item):
    attributes = {"kind": item.kind, "identifier": item.identifier, "group": item.identifier}
    attributes |= {"live": "true"} if item.live else {"duration": item.seconds}
    if item.rewindable:
        attributes |= {"liverewind": "true", "simulcast": "true"}
    return _element("item", attributes, [
        _text("id", f"tag:{DOMAIN},2008:{item.identifier}"),
        _text("title", item.title),
        *([_element("guidance", {"id": "L1"}, [escape(item.guidance)])] if item.guidance else []),
        _element("mediator", {"identifier": item.identifier}),
    ])


def selection(item, addresses):
    duration = {} if item.live else {"duration": item.seconds}
    elements = [
        _element("media", {"service": "local"} | media.attributes | duration,
                 [_element("connection", connection) for connection in media.connections])
        for media in item.media(addresses)]
    if item.has_subtitles:
        connection = {"protocol": "http", "href": addresses.site_url(SUBTITLES_PATH)}
        elements.append(_element(
            "media", {"service": "captions", "kind": "captions", "type": "application/ttaf+xml"},
            [_element("connection", connection)]))
    return _selection_document(elements)


def selection_error(error_id):
    return _selection_document([_element("error", {"id": error_id})])


def _selection_document(elements):
    namespace = f"http://{DOMAIN}/2008/mp/mediaselection"
    return _document("mediaSelection", {"xmlns": namespace}, elements)


def subtitles(name):
    language, texts = SUBTITLES[name]
    ttml = "http://www.w3.org/ns/ttml"
    styles = [
        _element("style", {"xml:id": style, "tts:color": colour, "tts:fontFamily": "sansSerif"})
        for style, colour in _SUBTITLE_STYLES.items()]
    # The last half second of each turn is left blank, so that subtitles are seen to clear.
    paragraphs = [
        _element("p", {"begin": f"{second}s", "end": f"{second + _SUBTITLE_SECONDS - 0.5}s",
                       "style": "narrator"},
                 [texts[turn % len(texts)].format(second=second)])
        for turn, second in enumerate(range(0, CLIP_SECONDS, _SUBTITLE_SECONDS))]
    namespaces = {"xmlns": ttml, "xmlns:tts": f"{ttml}#styling", "xmlns:ttm": f"{ttml}#metadata"}
    return _document("tt", namespaces | {"xml:lang": language}, [
        _element("head", {}, [
            _element("metadata", {}, [_text("ttm:title", "Sample subtitles")]),
            _element("styling", {}, styles),
        ]),
        _element("body", {}, [_element("div", {}, paragraphs)]),
    ])


def translation():
    return _document("messages", {}, [
        _element("message", {"name": name}, [escape(text)]) for name, text in _WELSH.items()])


def cross_domain_policy():
    return _document("cross-domain-policy", {}, [_element("allow-access-from", {"domain": "*"})])


def _document(name, attributes, children):
    return f'<?xml version="1.0" encoding="utf-8"?>\n{_element(name, attributes, children)}\n'


def _element(name, attributes, children=()):
    tag = name + "".join(f' {key}="{escape(str(value))}"' for key, value in attributes.items())
    return f"<{tag}>{''.join(children)}</{name}>" if children else f"<{tag}/>"


def _text(name, text):
    return _element(name, {}, [escape(text)])
