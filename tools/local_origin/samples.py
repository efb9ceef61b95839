"""The samples: what each playlist holds, and where each item's streams are."""

from typing import Callable, NamedTuple
from urllib.parse import quote, urlencode

from . import ffmpeg_cdn, live_rtmp
from .addresses import CDN_NAMES, FFMPEG_CDN, RTMP_PORT, Addresses
from .cdn import ON_DEMAND_APPLICATION, exclusive_folder
from .media import (
    CLIP_SECONDS, FOUR_BY_THREE, FULL_HD, LADDER, LONG_CLIP_SECONDS, LOW_RATE, MP3_FILE, MP3_KBPS,
    ONE_RUNG_HDS_FOLDER, PROGRAMME, PROGRESSIVE, SYNC, long_clip_file,
)


class Media(NamedTuple):
    """One rendition and the places that have it, as the attributes of a selection answer."""

    attributes: dict
    connections: list[dict]


class Item(NamedTuple):
    identifier: str
    title: str
    media: Callable[[Addresses], list[Media]]
    kind: str = "programme"
    live: bool = False
    rewindable: bool = False
    guidance: str = ""
    seconds: int = CLIP_SECONDS

    @property
    def has_subtitles(self):
        return self.kind == "programme" and not self.live


class Sample(NamedTuple):
    name: str
    summary: str
    items: list[Item]
    embeddable: bool = True

    def playlist_url(self, addresses):
        return addresses.site_url(f"/playlists/{self.name}.xml")

    def launch_string(self, addresses):
        parameters = {"playlistUrl": self.playlist_url(addresses)} if self.items else {}
        if any(item.rewindable for item in self.items):
            parameters["enableLiveRewind"] = "true"
        return "ordwyn-player://play/?" + urlencode(parameters, quote_via=quote)

    def media_url(self, addresses):
        """The first item's top rung at its first supplier."""
        if not self.items:
            return ""
        connection = self.items[0].media(addresses)[-1].connections[0]
        rtmp_url = "rtmp://{server}:{port}/{application}/{identifier}"
        return connection.get("href") or rtmp_url.format(port=RTMP_PORT, **connection)


def _video(rendition, connections):
    attributes = {
        "kind": "video", "type": "video/mp4", "encoding": "h264",
        "bitrate": rendition.kbps, "width": rendition.width, "height": rendition.height,
    }
    return Media(attributes, connections)


def _http(addresses, transfer_format, path):
    return [{
        "supplier": "origin", "protocol": "http", "transferFormat": transfer_format,
        "href": addresses.loopback_url(path), "priority": 1,
    }]


def _progressive(clip, rendition=PROGRESSIVE):
    path = f"/media/{clip.file(rendition)}"
    return lambda addresses: [_video(rendition, _http(addresses, "plain", path))]


def _long_clip(seconds):
    path = f"/media/{long_clip_file(seconds)}"
    return lambda addresses: [_video(LOW_RATE, _http(addresses, "plain", path))]


def _mp3(addresses):
    attributes = {"kind": "audio", "type": "audio/mpeg", "encoding": "mp3", "bitrate": MP3_KBPS}
    return [Media(attributes, _http(addresses, "plain", f"/media/{MP3_FILE}"))]


def _hds(folder):
    return lambda addresses: [_video(LADDER[-1], _http(addresses, "hds", f"{folder}/index.f4m"))]


def _hds_on_demand(clip):
    return _hds(f"/media/{clip.hds_folder}")


def _rtmp(application, stream_name, rungs=LADDER):
    def connections(addresses, rung):
        return [{
            "supplier": cdn, "protocol": "rtmp", "server": addresses.cdn_address(cdn),
            "application": application, "identifier": stream_name(rung), "priority": priority,
        } for priority, cdn in enumerate(CDN_NAMES, 1)]

    return lambda addresses: [_video(rung, connections(addresses, rung)) for rung in rungs]


def _rtmp_on_demand(clip, folder="", rungs=LADDER):
    return _rtmp(ON_DEMAND_APPLICATION, lambda rung: f"mp4:{folder}{clip.file(rung)}", rungs)


def _rtmp_from_ffmpeg(addresses):
    connection = {
        "supplier": FFMPEG_CDN, "protocol": "rtmp", "server": addresses.cdn_address(FFMPEG_CDN),
        "application": ON_DEMAND_APPLICATION, "identifier": ffmpeg_cdn.STREAM_NAME, "priority": 1,
    }
    return [_video(ffmpeg_cdn.RUNG, [connection])]


def _single(name, title, media, **traits):
    return Sample(name, title, [Item(name, title, media, **traits)])


SAMPLES = {sample.name: sample for sample in [
    _single("progressive", "A 720p file by progressive download", _progressive(PROGRAMME)),
    _single("mp3", "An MP3 by progressive download", _mp3, kind="audio"),
    _single("rtmp", "RTMP on demand", _rtmp_on_demand(PROGRAMME)),
    _single("rtmp-ffmpeg", "RTMP on demand from the ffmpeg tool", _rtmp_from_ffmpeg),
    _single("rtmp-live", "Live RTMP",
            _rtmp(live_rtmp.APPLICATION, live_rtmp.stream_name), live=True),
    _single("adaptive", "Adaptive HTTP on demand", _hds_on_demand(PROGRAMME)),
    _single("adaptive-live", "Live adaptive HTTP with rewind",
            _hds("/live"), live=True, rewindable=True),
    _single("failover", "RTMP whose first CDN lacks the stream",
            _rtmp_on_demand(PROGRAMME, exclusive_folder(CDN_NAMES[1]) + "/")),
    Sample("playlist", "Two programmes, one after the other", [
        Item("playlist-first", "The first programme", _progressive(PROGRAMME)),
        Item("playlist-second", "The second programme", _hds_on_demand(PROGRAMME)),
    ]),
    Sample("splash", "No playlist: the list of the maker's other apps", []),
    _single("four-by-three", "A 4:3 picture", _progressive(PROGRAMME, FOUR_BY_THREE)),
    _single("guided", "A programme with parental guidance", _progressive(PROGRAMME, LADDER[0]),
            guidance="Contains strong language."),
    _single("unembeddable", "A programme that foreign pages may not show",
            _progressive(PROGRAMME, LADDER[0]))._replace(embeddable=False),
    _single("sync-progressive", "A flash and a beep each second, as a file", _progressive(SYNC)),
    _single("sync-rtmp", "A flash and a beep each second, by RTMP", _rtmp_on_demand(SYNC)),
    _single("sync-adaptive", "A flash and a beep each second, by adaptive HTTP",
            _hds_on_demand(SYNC)),
    *(_single(f"long-{seconds}", f"A clock that runs for {seconds // 60} minutes, as a file",
              _long_clip(seconds), seconds=seconds) for seconds in LONG_CLIP_SECONDS),
]}

# With one rung each, every player shows the same picture.
BENCHMARK_SAMPLES = {sample.name: sample for sample in [
    _single("one-rung-rtmp", "720p by RTMP", _rtmp_on_demand(PROGRAMME, rungs=LADDER[-1:])),
    _single("one-rung-adaptive", "720p by adaptive HTTP", _hds(f"/media/{ONE_RUNG_HDS_FOLDER}")),
    _single("full-hd", "A 1080p file by progressive download", _progressive(PROGRAMME, FULL_HD)),
]}
