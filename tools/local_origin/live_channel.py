"""The live channel: the programme clip on an endless loop, with nothing encoded or stored."""

import base64
import math
import time
from xml.etree import ElementTree

from . import flv
from .media import CLIP_SECONDS, FRAGMENT_SECONDS, LADDER, PROGRAMME

_ON_AIR_BEFORE_START_SECONDS = 20 * 60
_BOX_HEADER_SIZE = 8


class LiveChannel:
    """One time line for every rung and protocol, cut into fragments that count from 0.

    The loop keeps step with the clock: the seconds in the picture are those of the time of day.
    """

    def __init__(self, media):
        self._fragments = media / PROGRAMME.hds_folder
        self._stopped_at = math.inf
        now = time.time()
        self.epoch = int(now - _ON_AIR_BEFORE_START_SECONDS) // CLIP_SECONDS * CLIP_SECONDS
        self._monotonic_epoch = time.monotonic() - (now - self.epoch)

    @property
    def is_on_air(self):
        return self._stopped_at == math.inf

    def stop(self):
        self._stopped_at = self.seconds()

    def seconds(self):
        """The live edge, in seconds since `epoch`."""
        return min(time.monotonic() - self._monotonic_epoch, self._stopped_at)

    def finished_fragments(self):
        return int(self.seconds() // FRAGMENT_SECONDS)

    def metadata(self, rung):
        """The rung's onMetaData message."""
        entries = ElementTree.parse(self._fragments / "index.f4m").findall("{*}media/{*}metadata")
        return base64.b64decode(entries[LADDER.index(rung)].text)

    def tags(self, rung, fragment):
        """A fragment's codec headers, sound and pictures, on the channel's time line."""
        loops, index = divmod(fragment, CLIP_SECONDS // FRAGMENT_SECONDS)
        box = (self._fragments / f"stream{LADDER.index(rung)}Seg1-Frag{index + 1}").read_bytes()
        shift_ms = loops * CLIP_SECONDS * 1000
        return [tag._replace(time_ms=tag.time_ms + shift_ms)
                for tag in flv.read_tags(box[_BOX_HEADER_SIZE:])]
