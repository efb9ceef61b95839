"""The runs that look for growth. They go on side by side, each on a desktop of its own."""

import time
from concurrent.futures import ThreadPoolExecutor
from statistics import median

from local_origin.media import PROGRESSIVE

from .desktop import Desktop, wait_for
from .measures import announce
from .players import App, Holdings, HostedPlayer
from .table import Row

_LIVE_MINUTES = 15
_LOOKS_A_MINUTE = 12
_LOADS = 500
_LOADED_SAMPLES = ("progressive", "rtmp", "adaptive", "mp3", "adaptive-live")
_ALLOWED_GROWTH = 1.05


def long_runs(origin):
    announce(f"playing live for {_LIVE_MINUTES} minutes, and loading {_LOADS} playlists")
    with ThreadPoolExecutor() as pool:
        runs = [pool.submit(_live_play, origin, "rtmp-live", "RTMP"),
                pool.submit(_live_play, origin, "adaptive-live", "HDS"),
                pool.submit(_playlist_loads, origin)]
        for run in runs:
            yield from run.result()


def _live_play(origin, sample, protocol):
    looks = []
    with Desktop(origin, PROGRESSIVE) as desktop, App(desktop, sample) as app:
        app.await_picture()
        for _ in range(_LIVE_MINUTES * _LOOKS_A_MINUTE):
            frame = desktop.screen.frame_number()
            time.sleep(60 / _LOOKS_A_MINUTE)
            wait_for(lambda: desktop.screen.frame_number() != frame, f"live {protocol} to go on")
            looks.append(app.holdings())
    return _growth(f"{_LIVE_MINUTES} minutes of live {protocol}", looks)


def _playlist_loads(origin):
    looks = []
    with Desktop(origin, PROGRESSIVE) as desktop, HostedPlayer(desktop) as player:
        for number in range(_LOADS):
            player.load(_LOADED_SAMPLES[number % len(_LOADED_SAMPLES)])
            player.await_event("playing")
            looks.append(player.holdings())
    return _growth(f"{_LOADS} playlist loads", looks)


def _growth(run, looks):
    """From the second tenth of the looks, when buffers have filled, to the last tenth."""
    tenth = len(looks) // 10
    early, late = (Holdings(*map(median, zip(*part)))
                   for part in (looks[tenth:2 * tenth], looks[-tenth:]))
    return [
        Row(f"{what} over {run}", f"{before:.0f} to {after:.0f}{unit}", "at most 5% more",
            after <= before * _ALLOWED_GROWTH, ratio=after / before)
        for what, unit, before, after
        in zip(("memory", "threads", "descriptors"), (" MB", "", ""), early, late)]
