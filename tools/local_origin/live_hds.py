"""The live channel as HDS. Manifest, bootstrap and fragments are worked out on request."""

import base64
import bisect
import struct
import time

from . import flv
from .media import FRAGMENT_SECONDS, LADDER

DVR_WINDOW_SECONDS = 10 * 60

_FRAGMENT_MS = FRAGMENT_SECONDS * 1000
_TIMESCALE = 1000
_LIVE_FLAG = 0x20
_OPEN_ENDED = 0xFFFFFFFF
# A client that acts on a bootstrap of a moment ago still finds the window's first fragment.
_GRACE_FRAGMENTS = 5


def manifest(channel):
    rungs = "".join(
        f'  <bootstrapInfo profile="named" url="stream{index}.abst" id="bootstrap{index}"/>\n'
        f'  <media bitrate="{rung.kbps}" url="stream{index}" bootstrapInfoId="bootstrap{index}">\n'
        f"    <metadata>{base64.b64encode(channel.metadata(rung)).decode()}</metadata>\n"
        "  </media>\n"
        for index, rung in enumerate(LADDER))
    return (
        '<?xml version="1.0" encoding="utf-8"?>\n'
        '<manifest>\n'
        "  <id>live</id>\n"
        "  <streamType>live</streamType>\n"
        "  <deliveryType>streaming</deliveryType>\n"
        f'  <dvrInfo windowDuration="{DVR_WINDOW_SECONDS}"/>\n'
        f"{rungs}</manifest>\n")


def bootstrap(channel):
    window = _window(channel)
    segments = _full_box(b"asrt", struct.pack(">BIII", 0, 1, 1, _OPEN_ENDED))
    runs = b"".join(
        struct.pack(">IQI", index + 1, index * _FRAGMENT_MS, _FRAGMENT_MS) for index in window)
    fragments = _full_box(b"afrt", struct.pack(">IBI", _TIMESCALE, 0, len(window)) + runs)
    edge_ms = window.stop * _FRAGMENT_MS
    # The five empty fields: movie identifier, servers, qualities, DRM data and metadata.
    header = struct.pack(">IBIQQ5x", window.stop, _LIVE_FLAG, _TIMESCALE, edge_ms, 0)
    return _full_box(b"abst", header + b"\x01" + segments + b"\x01" + fragments)


def fragment(channel, rung, number):
    """The fragment that the bootstrap calls `number`; None when it is unfinished or has expired."""
    index = number - 1
    window = _window(channel)
    if not window.start - _GRACE_FRAGMENTS <= index < window.stop:
        return None
    tags = channel.tags(rung, index)
    for second in range(index * FRAGMENT_SECONDS, number * FRAGMENT_SECONDS):
        bisect.insort(tags, _time_code(channel, second), key=lambda tag: tag.time_ms)
    return _box(b"mdat", b"".join(tag.to_bytes() for tag in tags))


def _window(channel):
    end = channel.finished_fragments()
    return range(end - DVR_WINDOW_SECONDS // FRAGMENT_SECONDS, end)


def _time_code(channel, second):
    utc = time.gmtime(channel.epoch + second)
    fields = {"tc": time.strftime("%H:%M:%S:00", utc), "sd": time.strftime("%d-%m-%Y", utc)}
    return flv.Tag(flv.SCRIPT, second * 1000, flv.amf("onFI", fields))


def _box(name, content):
    return struct.pack(">I4s", 8 + len(content), name) + content


def _full_box(name, content):
    return _box(name, bytes(4) + content)
