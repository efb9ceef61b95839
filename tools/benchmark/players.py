"""The players. Each is a process that lasts for a `with` block and plays one of the samples."""

import ctypes
import json
import os
import pwd
import queue
import socket
import subprocess
import threading
import time
from pathlib import Path
from typing import NamedTuple

from local_origin import processes

from . import PROGRAMS, BenchError
from .desktop import wait_for

_EVENT_PATIENCE_S = 20
_APP_ID = "example.ordwyn.mediaplayer"
# Where the app's controls lie, in pixels.
_BAR_FROM_BOTTOM = 45
_CONTROLS_HEIGHT = 115
_PAUSE_FROM_MIDDLE = 490
_FADING_S = 0.5


class Holdings(NamedTuple):
    """What a process holds at one moment."""

    megabytes: float
    threads: int
    descriptors: int


class Player:
    name = ""

    def __init__(self, desktop, sample=None):
        self._desktop = desktop
        self._sample = sample
        # It outlasts the run, so that each player's later starts find what the first has kept.
        self._home = desktop.folder / self.name
        self._home.mkdir(mode=0o700, exist_ok=True)

    def __enter__(self):
        wait_for(lambda: not self._desktop.screen.shows_test_card(), "an empty screen")
        homes = dict.fromkeys(("HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"), str(self._home))
        options = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL} | self._prepare()
        self._start_time = time.monotonic()
        self._process = processes.spawn(self._command(), env=self._desktop.environment | homes,
                                        stderr=subprocess.DEVNULL, text=True, **options)
        return self

    def __exit__(self, *_):
        self._process.kill()
        self._process.wait()

    def await_picture(self):
        """Seconds since the start."""
        wait_for(self._desktop.screen.shows_test_card, f"the first picture of {self.name}")
        return time.monotonic() - self._start_time

    def cpu_seconds(self):
        """Of all its threads, past ones too, and finer than the ticks in /proc."""
        clock = ctypes.c_int()
        ctypes.CDLL(None).clock_getcpuclockid(self._process.pid, ctypes.byref(clock))
        return time.clock_gettime(clock.value)

    def peak_megabytes(self):
        return self._status("VmHWM") / 1024

    def holdings(self):
        descriptors = os.listdir(f"/proc/{self._process.pid}/fd")
        return Holdings(self._status("VmRSS") / 1024, self._status("Threads"), len(descriptors))

    def _status(self, field):
        if self._process.poll() is not None:
            raise BenchError(f"{self.name} ended with {self._process.returncode}")
        status = Path(f"/proc/{self._process.pid}/status").read_text()
        return int(status.partition(f"{field}:")[2].split()[0])

    def _url(self, kind, sample=None):
        return self._desktop.origin.description()["samples"][sample or self._sample][kind]

    def _command(self):
        raise NotImplementedError

    def _prepare(self):
        """Returns further options for the process."""
        return {}


class App(Player):
    name = "Ordwyn"

    def __init__(self, desktop, sample, subtitles=False):
        super().__init__(desktop, sample)
        self._subtitles = subtitles
        self._screen = desktop.screen
        self._bar_y = self._screen.height - _BAR_FROM_BOTTOM

    def show_controls(self):
        """They stay while the pointer rests on them."""
        self._desktop.point_at(self._screen.width / 2, self._screen.height / 2)
        self._desktop.point_at(self._screen.width / 2, self._bar_y)
        wait_for(self.shows_controls, "the controls")

    def hide_controls(self):
        self._desktop.point_at(self._screen.width / 2, self._screen.height / 2)
        wait_for(lambda: not self.shows_controls(), "the controls to hide")
        time.sleep(_FADING_S)

    def press_pause(self):
        self.show_controls()
        self._desktop.point_at(self._screen.width / 2 - _PAUSE_FROM_MIDDLE, self._bar_y)
        time.sleep(_FADING_S)
        self._desktop.click()

    def shows_controls(self):
        """The bar is black, where the test card is bright."""
        return max(self._screen.pixel(self._screen.width * 0.4, self._bar_y)) < 32

    def shows_subtitle(self):
        """Its box dims the test card's yellow, somewhere above the controls."""
        rows = range(self._screen.height * 3 // 4, self._screen.height - _CONTROLS_HEIGHT)
        pixels = (self._screen.pixel(self._screen.width * 0.48, y) for y in rows)
        return any(blue < 16 and 32 < red < 160 and abs(red - green) < 8
                   for red, green, blue in pixels)

    def _prepare(self):
        store = self._home / _APP_ID
        store.mkdir(exist_ok=True)
        # Every run begins at the beginning.
        (store / f"{_APP_ID}.playhistory.json").unlink(missing_ok=True)
        settings = store / f"{_APP_ID}.config.json"
        kept = json.loads(settings.read_text()) if settings.exists() else {}
        settings.write_text(json.dumps(kept | {"subtitles": self._subtitles}))
        return {}

    def _command(self):
        return [PROGRAMS / "ordwyn-player", self._url("launch")]


class HostedPlayer(Player):
    """The app's player in vantor-host, which takes calls and tells of events."""

    name = "vantor-host"

    def __enter__(self):
        super().__enter__()
        self._events = queue.SimpleQueue()
        threading.Thread(target=self._collect_events, daemon=True).start()
        return self

    def call(self, *arguments):
        line = json.dumps({"function": "call", "arguments": arguments})
        print(line, file=self._process.stdin, flush=True)

    def load(self, sample=None):
        """Returns the data of "loadedmetadata"."""
        self.call("setPlaylistOptions", {
            "playlistUrl": self._url("playlist", sample),
            "mediationUrl": self._desktop.origin.description()["mediationUrl"],
            "autoPlay": True,
        })
        return self.await_event("loadedmetadata")

    def seek(self, seconds):
        self.call("currentTime", seconds)

    def await_event(self, wanted):
        try:
            while (event := self._events.get(timeout=_EVENT_PATIENCE_S))["type"] != wanted:
                if event["type"] == "error":
                    raise BenchError(f"the player reports {event['data']}")
        except queue.Empty:
            raise BenchError(f'waited in vain for "{wanted}"') from None
        return event["data"]

    def _collect_events(self):
        for message in map(json.loads, self._process.stdout):
            if message["function"].endswith(".handleEvent"):
                self._events.put(message["arguments"][1])

    def _prepare(self):
        return {"stdin": subprocess.PIPE, "stdout": subprocess.PIPE}

    def _command(self):
        screen = self._desktop.screen
        return [PROGRAMS / "vantor-host", "--size", f"{screen.width}x{screen.height}"]


class Mpv(Player):
    """Like VLC it gets its plain X11 output: without a graphics card the others cost far more."""

    name = "mpv"

    def seek(self, seconds):
        with socket.socket(socket.AF_UNIX) as control:
            control.connect(str(self._home / "control"))
            control.sendall(f"no-osd seek {seconds} absolute+exact\n".encode())

    def _command(self):
        return ["mpv", "--no-config", "--no-terminal", "--vo=x11", "--profile=sw-fast", "--hwdec=no",
                "--ao=pulse", f"--input-ipc-server={self._home}/control", self._url("media")]


class Vlc(Player):
    name = "VLC"

    def _prepare(self):
        if os.geteuid() != 0:
            return {}
        nobody = pwd.getpwnam("nobody")
        os.chown(self._home, nobody.pw_uid, nobody.pw_gid)
        return {"user": nobody.pw_uid, "group": nobody.pw_gid}

    def _command(self):
        return ["vlc", "--intf=dummy", "--vout=xcb_x11", "--avcodec-hw=none", "--aout=pulse",
                "--no-video-title-show", self._url("media")]
