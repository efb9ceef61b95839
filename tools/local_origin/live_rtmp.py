"""Publishes one rung of the live channel to an RTMP server."""

import itertools
import socket
import time

from . import flv
from .addresses import RTMP_PORT

APPLICATION = "live"

_HANDSHAKE_SIZE = 1536
_SET_CHUNK_SIZE = 1
_COMMAND = 20
_CHUNK_STREAM = 3
_MEDIA_STREAM = 1
_EXTENDED_TIME = 0xFFFFFF
# Larger than any picture, so that every message is a single chunk.
_CHUNK_SIZE = 512 * 1024


def stream_name(rung):
    return f"channel-{rung.kbps}"


def publish(channel, rung, address):
    """Sends in real time, from the next keyframe until the channel stops or the server goes."""
    try:
        with socket.create_connection((address, RTMP_PORT)) as connection:
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            _shake_hands(connection)
            _announce(connection, channel, rung)
            for tag in _endless_tags(channel, rung):
                time.sleep(max(0, tag.time_ms / 1000 - channel.seconds()))
                if not channel.is_on_air:
                    return
                _send(connection, tag, _MEDIA_STREAM)
    except ConnectionError:
        pass  # Servers are killed on purpose.


def _shake_hands(connection):
    connection.sendall(b"\x03" + bytes(_HANDSHAKE_SIZE))
    answer = connection.recv(1 + 2 * _HANDSHAKE_SIZE, socket.MSG_WAITALL)
    connection.sendall(answer[1:1 + _HANDSHAKE_SIZE])


def _announce(connection, channel, rung):
    # nginx takes commands in order and always grants the same stream, so no answer is awaited.
    messages = [
        (0, _SET_CHUNK_SIZE, _CHUNK_SIZE.to_bytes(4)),
        (0, _COMMAND, flv.amf("connect", 1, {"app": APPLICATION})),
        (0, _COMMAND, flv.amf("createStream", 2, None)),
        (_MEDIA_STREAM, _COMMAND, flv.amf("publish", 3, None, stream_name(rung), "live")),
        (_MEDIA_STREAM, flv.SCRIPT, flv.amf("@setDataFrame") + channel.metadata(rung)),
    ]
    for stream, kind, body in messages:
        _send(connection, flv.Tag(kind, 0, body), stream)


def _endless_tags(channel, rung):
    first = channel.finished_fragments() + 1
    yield from channel.tags(rung, first)
    for fragment in itertools.count(first + 1):
        yield from (tag for tag in channel.tags(rung, fragment) if not tag.is_codec_header)


def _send(connection, tag, stream):
    header = (
        bytes([_CHUNK_STREAM]) + min(tag.time_ms, _EXTENDED_TIME).to_bytes(3)
        + len(tag.body).to_bytes(3) + bytes([tag.kind]) + stream.to_bytes(4, "little"))
    if tag.time_ms >= _EXTENDED_TIME:
        header += tag.time_ms.to_bytes(4)
    connection.sendall(header + tag.body)
