"""FLV tags, which both HDS fragments and RTMP messages carry, and the AMF0 values inside them."""

import struct
from typing import NamedTuple

SCRIPT = 18
_HEADER_SIZE = 11
_TRAILER_SIZE = 4


class Tag(NamedTuple):
    kind: int
    time_ms: int
    body: bytes

    @property
    def is_codec_header(self):
        return self.kind != SCRIPT and self.body[1] == 0

    def to_bytes(self):
        time = (self.time_ms & 0xFFFFFFFF).to_bytes(4)
        header = bytes([self.kind]) + len(self.body).to_bytes(3) + time[1:] + time[:1] + bytes(3)
        return header + self.body + (_HEADER_SIZE + len(self.body)).to_bytes(_TRAILER_SIZE)


def read_tags(data):
    position = 0
    while position < len(data):
        body_start = position + _HEADER_SIZE
        header = data[position:body_start]
        body_end = body_start + int.from_bytes(header[1:4])
        yield Tag(header[0], int.from_bytes(header[7:8] + header[4:7]), data[body_start:body_end])
        position = body_end + _TRAILER_SIZE


def amf(*values):
    return b"".join(map(_amf_value, values))


def _amf_value(value):
    if value is None:
        return b"\x05"
    if isinstance(value, str):
        return b"\x02" + _amf_text(value)
    if isinstance(value, dict):
        fields = b"".join(_amf_text(name) + _amf_value(field) for name, field in value.items())
        return b"\x03" + fields + b"\x00\x00\x09"
    return b"\x00" + struct.pack(">d", value)


def _amf_text(text):
    encoded = text.encode()
    return len(encoded).to_bytes(2) + encoded
