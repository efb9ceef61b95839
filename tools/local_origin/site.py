"""What the origin answers to each path that is not a media file. New documents are new routes."""

import hashlib
import re
from urllib.parse import unquote

from . import app_configuration, deployment, documents, live_hds, posters, signing, sister_apps
from .addresses import CDN_NAMES
from .media import LADDER
from .site_server import Response

SELECTION_TEMPLATE = "/pickwell/5/select/version/2.0/mediaset/local/vpid/{id}{filter}"

_NOT_FOUND = Response("not found\n", status=404)
_XML = "application/xml"
_JSON = "application/json"
_BINARY = "application/octet-stream"
_RUNG = f"([0-{len(LADDER) - 1}])"
_CDN = f"({'|'.join(CDN_NAMES)})"
_APP_FOLDER = "/dorvak/config/mobile/[^/]+/(?:android|kindle)"

_ROUTES = []


def route(pattern, method="GET"):
    """Registers `handler(origin, *groups)`. It returns a Response, or None for "not found"."""
    def register(handler):
        _ROUTES.append((method, re.compile(pattern), handler))
        return handler
    return register


def answer(origin, method, host, path):
    if deployment.is_beacon_host(origin.settings, host) or path.startswith("/beacons/"):
        return Response()
    wanted = "GET" if method == "HEAD" else method
    for route_method, pattern, handler in _ROUTES:
        if route_method == wanted and (match := pattern.fullmatch(path)):
            return handler(origin, *map(unquote, match.groups())) or _NOT_FOUND
    return _NOT_FOUND


@route(rf"{_APP_FOLDER}/policy\.json")
def _policy(origin):
    return Response(app_configuration.policy(origin), _JSON)


@route(rf"{_APP_FOLDER}/config\.json")
def _configuration(origin):
    return Response(app_configuration.configuration(origin.addresses), _JSON)


@route(r"/logos/(\w+)\.png")
def _logo(_, name):
    logo = sister_apps.logo(name)
    return logo and Response(logo, "image/png")


@route(r"/playlists/(.+)\.xml")
def _playlist(origin, name):
    if name not in origin.samples:
        return None
    return Response(documents.playlist(origin.samples[name], origin.addresses), _XML)


@route(r"/pickwell/5/select/.*/vpid/([^/]+)/(?:.*/)?atk/([^/]+)/asn/1/")
def _selection(origin, identifier, proof):
    constant = origin.settings["mediaSelection"]["requestProof"]
    if proof.lower() != hashlib.sha1((constant + identifier).encode()).hexdigest():
        return Response(documents.selection_error("unauthorized"), _XML, 403)
    if identifier not in origin.items:
        return Response(documents.selection_error("notavailable"), _XML, 404)
    return Response(documents.selection(origin.items[identifier], origin.addresses), _XML)


@route(rf"/subtitles/({'|'.join(documents.SUBTITLES)})\.xml")
def _subtitles(_, name):
    return Response(documents.subtitles(name), _XML)


@route(rf"/posters/([1-9]\d{{0,3}})x([1-9]\d{{0,3}})/({'|'.join(posters.HUES)})\.jpg")
def _poster(_, width, height, colour):
    return Response(posters.poster(colour, int(width), int(height)), "image/jpeg")


@route(r"/dorvak/translations/vantor/cy\.xml")
def _translation(_):
    return Response(documents.translation(), _XML)


@route(r"/dorvak/network_status\.txt")
def _network_status(_):
    return Response("status=up")


@route(r"/crossdomain\.xml")
def _cross_domain_policy(_):
    return Response(documents.cross_domain_policy(), _XML)


@route(r"/modules/(tampered/|)(?:vantor|ordwynstore)\.so")
def _player(origin, tampered):
    return _module(origin.player_module, tampered)


@route(r"/plugins/(tampered/|)([\w-]+)\.so")
def _plugin(_, tampered, name):
    return _module(signing.signed_plugin(name), tampered)


def _module(path, tampered):
    signed = path and path.read_bytes()
    if signed and tampered:
        middle = len(signed) // 2
        signed = signed[:middle] + bytes([signed[middle] ^ 1]) + signed[middle + 1:]
    return signed and Response(signed, _BINARY)


@route(r"/live/index\.f4m")
def _live_manifest(origin):
    return Response(live_hds.manifest(origin.channel), "application/f4m+xml")


@route(rf"/live/stream{_RUNG}\.abst")
def _live_bootstrap(origin, _):
    return Response(live_hds.bootstrap(origin.channel), _BINARY)


@route(rf"/live/stream{_RUNG}Seg1-Frag(\d+)")
def _live_fragment(origin, rung, number):
    fragment = live_hds.fragment(origin.channel, LADDER[int(rung)], int(number))
    return Response(fragment, _BINARY) if fragment else None


@route(f"/control/kill-cdn/{_CDN}", "POST")
def _kill_cdn(origin, name):
    origin.cdns[name].kill()
    return Response()


@route(f"/control/restart-cdn/{_CDN}", "POST")
def _restart_cdn(origin, name):
    origin.cdns[name].restart()
    return Response()


@route("/control/stop-live", "POST")
def _stop_live(origin):
    origin.channel.stop()
    return Response()
