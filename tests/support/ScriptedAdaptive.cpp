/*
 * Plays the part of an adaptive stream on timers alone. After loading and the first fill, a tick
 * each 50 ms moves the playhead and, for a live programme, the edge of its window, and listeners
 * get the matching events. Positions are milliseconds on one line, and the window starts its
 * duration before the edge. Switches and lost fragments are timed by the amount played, which a
 * seek leaves alone.
 */
#include "support/ScriptedAdaptive.h"

#include "runtime/base/Text.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/adaptive/Manifest.h"

#include <algorithm>
#include <cmath>

namespace support {

using namespace runtime;

namespace {

constexpr Milliseconds TICK = 50ms;
constexpr double BEHIND_EDGE_MS = 12'000;
constexpr double INTO_WINDOW_MS = 60'000;

double wholeMs(double seconds)
{
    // Whole numbers add up exactly in a double, so steps and sums bring in no rounding errors.
    return std::round(seconds * 1000);
}

bool justPassed(double ms, double periodMs)
{
    // Holds for one tick in each period while `ms` grows tick by tick: with a period of 1000 it is
    // true at 3020, but not at 2970 or 3070.
    return std::fmod(ms, periodMs) < TICK.count();
}

} // namespace

AdaptiveProgramme AdaptiveProgramme::onDemand(double duration)
{
    return {.duration = duration};
}

AdaptiveProgramme AdaptiveProgramme::dvr(double window)
{
    return {.duration = window, .live = true, .hasDvr = true, .sendsTimeCodes = true};
}

AdaptiveProgramme AdaptiveProgramme::liveWithoutDvr()
{
    return {.live = true};
}

AdaptiveProgramme AdaptiveProgramme::failing(MediaError error)
{
    return {.manifestError = error};
}

ScriptedAdaptiveStream::ScriptedAdaptiveStream(std::shared_ptr<MediaResource> resource, AdaptiveProgramme programme)
    : _resource(std::move(resource))
    , _programme(std::move(programme))
    , _beganLive(_programme.live)
{
    _edgeMs = wholeMs(_programme.duration + (_beganLive ? _programme.windowStart : 0));
    // A live start lies 12 s behind the edge, but not before the window: for a window from 1000 s
    // to 1600 s, at 1588 s.
    _playheadMs = _firstPlayheadMs = _beganLive ? std::max(startMs(), _edgeMs - BEHIND_EDGE_MS) : 0;
}

void ScriptedAdaptiveStream::onCreated()
{
    _pending.start(_programme.loadDelay, {this, &ScriptedAdaptiveStream::finishLoading});
}

void ScriptedAdaptiveStream::finishLoading()
{
    if (_programme.manifestError)
        return fail(*_programme.manifestError);

    auto manifest = std::make_shared<Manifest>();
    for (const auto& item : _programme.items)
        manifest->rungs.push_back({item});
    if (_programme.hasDvr)
        manifest->dvrWindow = _programme.duration;
    _resource->setManifest(std::move(manifest));
    say(LOADED);
}

void ScriptedAdaptiveStream::play()
{
    _running = true;
    if (_playheadMs < startMs()) {
        // The window has slid past the playhead, as it does during a long pause. With DVR the new
        // place is at most 60 s into the window: from 1000 s to 1600 s that is 1060 s, not 1588 s.
        _playheadMs = _edgeMs - BEHIND_EDGE_MS;
        if (_programme.hasDvr)
            _playheadMs = std::min(_playheadMs, startMs() + INTO_WINDOW_MS);
        // Posted, so that listeners hear it after `play` has returned.
        Loop::current().post(Callback<>(this, [this] { say(RAN_DRY); }));
        startFilling();
    } else if (!_started) {
        startFilling();
    }
    reviewSilentSource();
}

void ScriptedAdaptiveStream::pause()
{
    _running = false;
    reviewSilentSource();
}

void ScriptedAdaptiveStream::seek(double time)
{
    _seeks.push_back(time);
    _playheadMs = startMs() + wholeMs(time);
    // A seek leaves the lost fragment behind, and with it the failure that was due.
    _failsAtPlayedMs.reset();
    startFilling();
}

void ScriptedAdaptiveStream::close()
{
    _closed = true;
    _running = _filled = false;
    _pending.cancel();
    _ticks.cancel();
    _silentSource.cancel();
}

void ScriptedAdaptiveStream::startFilling()
{
    _started = true;
    _filled = false;
    _pending.start(_programme.fillDelay, {this, &ScriptedAdaptiveStream::finishFilling});
}

void ScriptedAdaptiveStream::finishFilling()
{
    // While starved, the fill ends without a word, and `refill` calls here again.
    if (_starved || _closed)
        return;
    if (!std::exchange(_hasFilled, true)) {
        if (_programme.firstFragmentError)
            return fail(*_programme.firstFragmentError);
        // `std::clamp` needs ordered bounds, so the limit must not be negative. A wish for rung 4
        // with 2 allowed gives 2.
        _currentIndex = _nextIndex = std::clamp(_resource->initialIndex(), 0, _settings.maxAllowedIndex);
        _ticks.repeat(TICK, {this, &ScriptedAdaptiveStream::tick});
        sendMetadata();
    }
    // A fill starts from empty, so nothing of the old rung is left to play and a switch under way
    // ends here.
    if (_switchEndsAtPlayedMs)
        endSwitch();
    // A listener may have sought again.
    if (_pending.pending())
        return;
    _filled = !_closed;
    say(FILLED);
}

void ScriptedAdaptiveStream::tick()
{
    // The edge moves even while paused, and before the playhead, which is held to it.
    if (_programme.live && !_sourceStalled)
        moveEdge();
    if (_running && _filled)
        movePlayhead();
}

void ScriptedAdaptiveStream::moveEdge()
{
    _unpublishedMs += TICK.count();
    // With fragments of 4 s the edge stands still for 79 ticks and then jumps by 4000 ms. Any time
    // beyond a whole fragment goes in as well.
    if (_unpublishedMs >= wholeMs(_programme.fragmentDuration))
        _edgeMs += std::exchange(_unpublishedMs, 0);
}

void ScriptedAdaptiveStream::movePlayhead()
{
    _playheadMs = std::min(_playheadMs + TICK.count(), _edgeMs);
    _playedMs += TICK.count();

    // This comes before the test for the end, so a lost fragment near the end fails instead of
    // ending.
    if (_failsAtPlayedMs && (_playedMs >= *_failsAtPlayedMs || _playheadMs == _edgeMs))
        return fail(MediaError::StreamNotFound);
    if (_playheadMs == _edgeMs && !_programme.live) {
        _filled = false;
        return say(ENDED);
    }
    if (_switchEndsAtPlayedMs && _playedMs >= *_switchEndsAtPlayedMs)
        endSwitch();
    // `switchTo` sets `_nextIndex` to the limit, so this does not fire again on the next tick.
    if (_settings.autoSwitch && _nextIndex > _settings.maxAllowedIndex)
        switchTo(_settings.maxAllowedIndex);
    // Listeners called above may have sought or closed, and both clear `_filled`.
    if (_programme.sendsTimeCodes && _filled && justPassed(_playheadMs, 1000))
        sendTimeCode();
    if (_filled && !_failsAtPlayedMs && justPassed(_playedMs, wholeMs(_programme.fragmentDuration)))
        reportFragment(_programme.fragmentDuration, _programme.downloadDuration);
}

void ScriptedAdaptiveStream::runDry()
{
    _starved = true;
    if (std::exchange(_filled, false))
        say(RAN_DRY);
}

void ScriptedAdaptiveStream::refill()
{
    _starved = false;
    // A fill that is still pending will finish by itself.
    if (_started && !_filled && !_pending.pending())
        finishFilling();
}

void ScriptedAdaptiveStream::stallLive()
{
    _sourceStalled = true;
    runDry();
    say(LIVE_STALL);
    reviewSilentSource();
}

void ScriptedAdaptiveStream::resumeLive()
{
    _sourceStalled = false;
    // The countdown stops before listeners hear of the return, and the refill comes last, so
    // FILLED follows LIVE_RESUME.
    reviewSilentSource();
    say(LIVE_RESUME);
    refill();
}

void ScriptedAdaptiveStream::reviewSilentSource()
{
    // The countdown runs only while a stalled stream is open and playing. Repeated calls do not
    // restart it, but a pause cancels it and the next `play` begins a full limit.
    if (!_sourceStalled || !_running || _closed)
        _silentSource.cancel();
    else if (!_silentSource.pending())
        _silentSource.start(SILENT_SOURCE_LIMIT, {this, [this] { fail(MediaError::StreamNotFound); }});
}

void ScriptedAdaptiveStream::loseFragment()
{
    // What is buffered still plays, and the failure comes when that is used up.
    _failsAtPlayedMs = _playedMs + Milliseconds(BUFFERED).count();
    dispatchEvent(StatusEvent::withCode(FRAGMENT_ERROR));
}

void ScriptedAdaptiveStream::fail(MediaError error)
{
    _filled = false;
    _pending.cancel();
    _ticks.cancel();
    _silentSource.cancel();
    if (!_closed)
        dispatchEvent(MediaErrorEvent(error));
}

void ScriptedAdaptiveStream::switchTo(int index)
{
    _nextIndex = index;
    _switchEndsAtPlayedMs = _playedMs + Milliseconds(BUFFERED).count();
    say(SWITCH_BEGUN);
}

void ScriptedAdaptiveStream::endSwitch()
{
    _switchEndsAtPlayedMs.reset();
    _currentIndex = _nextIndex;
    say(SWITCH_ENDED);
    sendMetadata();
}

void ScriptedAdaptiveStream::reportFragment(double playDuration, double downloadDuration)
{
    dispatchEvent(QualityEvent(playDuration, downloadDuration));
}

void ScriptedAdaptiveStream::sendMetadata()
{
    if (!_programme.sendsMetadata || _closed)
        return;
    const auto& item = _programme.items.at(_currentIndex);
    send("onMetaData",
        Value::record({{"width", item.width}, {"height", item.height}, {"framerate", 25}, {"videocodecid", 7},
            {"videodatarate", item.bitrate - 64}, {"audiocodecid", 10}, {"audiodatarate", 64}}));
}

void ScriptedAdaptiveStream::sendTimeCode()
{
    const auto second = static_cast<std::int64_t>(_playheadMs / 1000);
    // 90,061 s gives "01:01:01:00", as the hours start over after 24.
    const auto timeCode = join(
        {paddedText(second / 3600 % 24, 2), paddedText(second / 60 % 60, 2), paddedText(second % 60, 2), "00"}, ":");
    send("onFI", Value::record({{"tc", timeCode}, {"sd", "15-06-2015"}}));
}

void ScriptedAdaptiveStream::say(std::string_view type)
{
    if (!_closed)
        dispatchEvent(Event(type));
}

double ScriptedAdaptiveStream::startMs() const
{
    return _edgeMs - wholeMs(_programme.duration);
}

AdaptiveStream::Timeline ScriptedAdaptiveStream::timeline() const
{
    // Without DVR, time counts from the first playhead and no window is reported.
    if (_beganLive && !_programme.hasDvr)
        return {(_playheadMs - _firstPlayheadMs) / 1000};
    // A paused playhead that the window has passed shows as 0.
    return {std::max(0.0, _playheadMs - startMs()) / 1000, _programme.duration, startMs() / 1000,
        _programme.hasDvr && _programme.live};
}

AdaptiveStream::Info ScriptedAdaptiveStream::info() const
{
    const double buffered = _filled ? std::min(BUFFERED.count(), (_edgeMs - _playheadMs) / 1000) : 0;
    // From kbit/s to bytes: 800 gives 100,000 a second.
    const double bytesPerSecond = _programme.items.at(_currentIndex).bitrate * 125;
    return {buffered, buffered, buffered, _running && _filled ? 25.0 : 0.0, 0, bytesPerSecond,
        (_playedMs / 1000 + buffered) * bytesPerSecond, _beganLive ? 0 : _programme.duration * bytesPerSecond};
}

void ScriptedAdaptive::serve(std::string urlPart, AdaptiveProgramme programme)
{
    // Goes to the front, so `open` meets the newest entry first and a later call overrides an
    // earlier one.
    _programmes.emplace(_programmes.begin(), std::move(urlPart), std::move(programme));
}

std::shared_ptr<AdaptiveStream> ScriptedAdaptive::open(std::shared_ptr<MediaResource> resource)
{
    const auto match =
        std::ranges::find_if(_programmes, [&](const auto& entry) { return contains(resource->url(), entry.first); });
    return _streams.emplace_back(make<ScriptedAdaptiveStream>(std::move(resource), match->second));
}

} // namespace support
