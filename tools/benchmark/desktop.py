"""A screen, a window manager and a sound server of the benchmark's own."""

import contextlib
import mmap
import os
import struct
import subprocess
import tempfile
import time
from pathlib import Path

from local_origin import processes

from . import BenchError

_PATIENCE_S = 20
_LOOK_INTERVAL_S = 0.0005
_FRAME_NUMBER_BITS = 16
# The app's title bar lies over the number, and leaves its white no darker than this.
_DIMMED_WHITE = 32


def wait_for(condition, what):
    """The first true answer of `condition`."""
    deadline = time.monotonic() + _PATIENCE_S
    while not (answer := condition()):
        if time.monotonic() > deadline:
            raise BenchError(f"waited in vain for {what}")
        time.sleep(_LOOK_INTERVAL_S)
    return answer


class Screen:
    """The X server's own pixels. Reading them costs neither it nor the player anything."""

    def __init__(self, dump_path):
        with open(dump_path, "rb") as dump:
            self._bytes = mmap.mmap(dump.fileno(), 0, prot=mmap.PROT_READ)
        header = struct.unpack_from(">20I", self._bytes)
        self.width, self.height, self._row_bytes = header[4], header[5], header[12]
        self._start = header[0] + 12 * header[19]

    def pixel(self, x, y):
        """Red, green and blue."""
        offset = self._start + int(y) * self._row_bytes + int(x) * 4
        return self._bytes[offset:offset + 3][::-1]

    def shows_test_card(self):
        """Its outer bars are red and cyan. Moving shapes cover parts of them."""
        def has_bar(x, colour):
            pixels = (self.pixel(x * self.width, y * self.height) for y in (0.35, 0.5, 0.65))
            return any(tuple(level > 128 for level in pixel) == colour for pixel in pixels)
        return has_bar(0.02, (True, False, False)) and has_bar(0.98, (False, True, True))

    def frame_number(self):
        number, bit_width = 0, self.width / _FRAME_NUMBER_BITS
        for bit in range(_FRAME_NUMBER_BITS):
            number = number << 1 | (self.pixel((bit + 0.5) * bit_width, 4)[1] > _DIMMED_WHITE)
        return number


class Desktop:
    """Lasts for a `with` block. Anyone may connect, since VLC refuses to run as root."""

    def __init__(self, origin, rendition):
        self.origin = origin
        self.rendition = rendition

    def __enter__(self):
        with contextlib.ExitStack() as self._cleanup:
            # In memory, or the X server would write each picture to the disk.
            self.folder = Path(self._cleanup.enter_context(tempfile.TemporaryDirectory(
                prefix="ordwyn-bench-", dir="/dev/shm", ignore_cleanup_errors=True)))
            self.folder.chmod(0o755)
            self.environment = self.origin.environment() | {
                "PATH": os.environ["PATH"],
                "LANG": "C.UTF-8",
                "DBUS_SESSION_BUS_ADDRESS": "disabled:",
                "PULSE_SERVER": f"unix:{self.folder}/sound",
                "HOME": str(self.folder),
            }
            self._start_screen()
            self._start_sound()
            self._cleanup = self._cleanup.pop_all()
        return self

    def __exit__(self, *_):
        self._cleanup.close()

    def point_at(self, x, y):
        processes.run(["xdotool", "mousemove", int(x), int(y)], env=self.environment)

    def click(self):
        processes.run(["xdotool", "click", 1], env=self.environment)

    def _start_screen(self):
        size = f"{self.rendition.width}x{self.rendition.height}x24"
        server = self._start(["Xvfb", "-displayfd", 1, "-nolisten", "tcp", "-noreset", "-nocursor",
                              "-fbdir", self.folder, "-screen", 0, size], subprocess.PIPE)
        if not (number := server.stdout.readline().strip()):
            raise BenchError("Xvfb did not start")
        self.environment["DISPLAY"] = f":{number}"
        self.screen = Screen(self.folder / "Xvfb_screen0")

        ready = self.folder / "managed"
        self._start(["openbox", "--sm-disable", "--startup", f"touch {ready}",
                     "--config-file", Path(__file__).with_name("window-manager.xml")])
        wait_for(ready.exists, "the window manager")

    def _start_sound(self):
        # Without "norewinds" an idle null sink works in blocks of 2 s, which no sound card does.
        self._start([
            "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            "--disable-shm", "--realtime=no", "--high-priority=no",
            "--load=module-null-sink rate=48000 norewinds=1",
            f"--load=module-native-protocol-unix auth-anonymous=1 socket={self.folder}/sound"])
        wait_for((self.folder / "sound").exists, "the sound server")

    def _start(self, command, output=subprocess.DEVNULL):
        process = processes.spawn(command, "TERM", env=self.environment, text=True, stdout=output,
                                  stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._cleanup.enter_context(process)
        self._cleanup.callback(process.terminate)
        return process
