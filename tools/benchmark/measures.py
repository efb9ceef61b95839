"""The measures of the default run. Players take turns, so that a busy moment hits all alike."""

import sys
import time
from statistics import median

from local_origin.media import FRAME_RATE, FULL_HD, PROGRESSIVE

from . import BenchError
from .desktop import Desktop, wait_for
from .players import App, HostedPlayer, Mpv, Vlc
from .table import Row

_PLAYERS = (App, Mpv, Vlc)
_FILE, _RTMP, _HDS, _FULL_HD = "progressive", "one-rung-rtmp", "one-rung-adaptive", "full-hd"
_STARTS = 9
_PLAYS = 3
_SETTLING_S = 1.5
_PLAYING_S = 6
_WATCHING_S = 15
_PAUSED_S = 5
# Keyframes lie at even seconds. These go both ways, and lie at all distances from one.
_SEEK_TARGETS_S = (31, 12.2, 45.8, 20.6, 53.4, 6, 39.2, 16.8, 49.6, 26.4, 9)


def default_run(origin):
    with Desktop(origin, PROGRESSIVE) as desktop:
        _check_picture_sizes(desktop, _FILE, _RTMP, _HDS)
        yield from _starts(desktop)
        yield from _costs_of_playing(desktop)
        yield from _seeks(desktop)
        yield _cost_of_a_pause(desktop)
        yield _dropped_pictures(desktop, _FILE)
    with Desktop(origin, FULL_HD) as desktop:
        _check_picture_sizes(desktop, _FULL_HD)
        yield _dropped_pictures(desktop, _FULL_HD)


def announce(what):
    print(f"bench: {what}", file=sys.stderr, flush=True)


def _check_picture_sizes(desktop, *samples):
    for sample in samples:
        with HostedPlayer(desktop, sample) as player:
            stream = player.load()
        if (stream["width"], stream["height"]) != (desktop.screen.width, desktop.screen.height):
            raise BenchError(f"{sample} plays at {stream['width']}x{stream['height']}")


def _in_turns(desktop, sample, kinds, count, measure):
    """For each kind of player, what `measure(player)` gave in that many runs."""
    results = {kind: [] for kind in kinds}
    for _ in range(count):
        for kind in kinds:
            with kind(desktop, sample) as player:
                results[kind].append(measure(player))
    return results


def _medians(results, pick=lambda result: result):
    return {kind: median(map(pick, values)) for kind, values in results.items()}


def _against_peers(measure, figures, form, target, is_met):
    ratio = figures[App] / min(figures[Mpv], figures[Vlc])
    ours, mpv, vlc = (form.format(figures[kind]) for kind in _PLAYERS)
    return Row(measure, ours, target, is_met(ratio), mpv, vlc, ratio)


def _starts(desktop):
    def start_times(sample, kinds, count=_STARTS):
        announce(f"starting {sample}")
        return _medians(_in_turns(desktop, sample, kinds, count, lambda each: each.await_picture()))

    # The first start fetches the module, and fills each player's caches.
    _in_turns(desktop, _FILE, _PLAYERS, 1, lambda player: player.await_picture())
    file = start_times(_FILE, _PLAYERS)
    yield _against_peers("start to first picture, progressive", file, "{:.3f} s",
                         "below the better peer", lambda ratio: ratio < 1)
    hds = start_times(_HDS, [App])[App]
    rtmp = start_times(_RTMP, _PLAYERS, _STARTS // 2 + 1)
    yield _against_peers("the same over RTMP", rtmp, "{:.3f} s",
                         "below the better peer", lambda ratio: ratio < 1)
    yield Row("the same over HDS", f"{hds:.3f} s", "at most 1.5 times our progressive figure",
              hds <= 1.5 * file[App], ratio=hds / file[App])


def _cores_over(player, seconds):
    cpu_before, before = player.cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    return (player.cpu_seconds() - cpu_before) / (time.monotonic() - before)


def _costs_of_playing(desktop):
    def play(player):
        player.await_picture()
        time.sleep(_SETTLING_S)
        cores = _cores_over(player, _PLAYING_S)
        if desktop.screen.frame_number() < _PLAYING_S * FRAME_RATE:
            raise BenchError(f"{player.name} did not keep playing")
        return cores, player.peak_megabytes()

    announce("playing")
    costs = _in_turns(desktop, _FILE, _PLAYERS, _PLAYS, play)
    for measure, form, pick, share in (("CPU while playing", "{:.3f} cores", lambda cost: cost[0], 0.9),
                                       ("peak memory", "{:.0f} MB", lambda cost: cost[1], 0.8)):
        yield _against_peers(measure, _medians(costs, pick), form,
                             f"at most {share} of the better peer", lambda ratio: ratio <= share)


def _seeks(desktop):
    def seek_time(player, target_s):
        time.sleep(0.3)
        wanted, before = round(target_s * FRAME_RATE), time.monotonic()
        player.seek(target_s)
        wait_for(lambda: -1 <= desktop.screen.frame_number() - wanted < FRAME_RATE,
                 f"{player.name} to reach {target_s} s")
        return time.monotonic() - before

    def seek_around(player):
        if isinstance(player, HostedPlayer):
            player.load()
        player.await_picture()
        time.sleep(_SETTLING_S)
        playing = player.peak_megabytes()
        seconds = median(seek_time(player, target_s) for target_s in _SEEK_TARGETS_S)
        time.sleep(_SETTLING_S)
        return seconds, playing, player.peak_megabytes()

    announce("seeking")
    results = _in_turns(desktop, _FILE, (HostedPlayer, Mpv), 2, seek_around)
    times = _medians(results, lambda result: result[0])
    ours, mpv = times[HostedPlayer], times[Mpv]
    yield Row("seek to first new picture, progressive", f"{ours * 1000:.0f} ms",
              "no slower than mpv", ours <= mpv, mpv=f"{mpv * 1000:.0f} ms", ratio=ours / mpv)
    playing, seeking = (median(result[index] for result in results[HostedPlayer]) for index in (1, 2))
    yield Row(f"peak memory after {len(_SEEK_TARGETS_S)} seeks, progressive", f"{playing:.0f} to {seeking:.0f} MB",
              "at most 5% above plain playing", seeking <= 1.05 * playing, ratio=seeking / playing)


def _cost_of_a_pause(desktop):
    announce("pausing")
    with App(desktop, _FILE) as app:
        app.await_picture()
        time.sleep(_SETTLING_S)
        app.press_pause()
        app.hide_controls()
        frame = desktop.screen.frame_number()
        share = _cores_over(app, _PAUSED_S)
        if desktop.screen.frame_number() != frame:
            raise BenchError("the app did not pause")
    return Row("CPU while paused, controls hidden", f"{share:.2%} of a core", "under 1%",
               share < 0.01)


def _dropped_pictures(desktop, sample):
    """Those that never reached the screen, whatever the player believes."""
    height = desktop.screen.height
    announce(f"watching {height}p")
    with App(desktop, sample, subtitles=True) as app:
        app.await_picture()
        time.sleep(_SETTLING_S)
        app.show_controls()
        wait_for(app.shows_subtitle, "a subtitle")
        first, seen = desktop.screen.frame_number(), set()
        wanted = range(first, first + _WATCHING_S * FRAME_RATE)
        deadline = time.monotonic() + _WATCHING_S + _SETTLING_S
        while wanted[-1] not in seen and time.monotonic() < deadline:
            seen.add(desktop.screen.frame_number())
            time.sleep(0.002)
        if not app.shows_controls():
            raise BenchError("the controls did not stay")
    dropped = len(set(wanted) - seen)
    return Row(f"pictures dropped at {height}p, with controls and subtitles",
               f"{dropped} of {len(wanted)}", "none", dropped == 0)
