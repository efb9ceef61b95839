/*
 * Samples a media stream on a timer and keeps the running figures that the switching rules go by.
 * Status events of the stream start and stop two timers: the fast one feeds the sample windows,
 * the slow one sends a record of the results. The buffer flags come straight from the status
 * events, not from the samples.
 */
#include "playback/bitrate/NetStreamMonitor.h"

#include "playback/controllers/PlaybackControllerEvent.h"
#include "runtime/base/Date.h"
#include "runtime/media/MediaStream.h"
#include "runtime/media/StatusEvent.h"

#include <algorithm>

namespace playback {

NetStreamMonitor::NetStreamMonitor(std::shared_ptr<runtime::MediaStream> netStream, DynamicStreamItem dynamicStreamItem)
    : _netStream(std::move(netStream))
    , _dynamicStreamItem(std::move(dynamicStreamItem))
{
}

void NetStreamMonitor::onCreated()
{
    EventDispatcher::onCreated();
    _netStream->addEventListener(runtime::StatusEvent::STATUS, {this, &NetStreamMonitor::onStatus});
}

void NetStreamMonitor::startUpdateTimer()
{
    // The two timers start and stop together, so this one speaks for both, and a repeated start
    // leaves their rhythm alone.
    if (_sampleTimer.pending())
        return;
    _sampleTimer.repeat(UPDATE_INTERVAL, {this, &NetStreamMonitor::sample});
    _recordTimer.repeat(RECORD_INTERVAL, {this, &NetStreamMonitor::sendRecord});
}

void NetStreamMonitor::destroy()
{
    // Without this, a late Play.Start would set the timers going again.
    _netStream->removeEventListener(runtime::StatusEvent::STATUS, {this, &NetStreamMonitor::onStatus});
    stopTimers();
}

double NetStreamMonitor::bufferLength() const
{
    return _netStream->bufferLength();
}

double NetStreamMonitor::averageMaxBandwidth() const
{
    // Samples come 100 ms apart, so the average stays 0 for about the first second at least.
    return _bandwidths.size() < SMOOTH_STARTUP_SAMPLE_SIZE ? 0 : _bandwidths.mean();
}

void NetStreamMonitor::onStatus(const runtime::StatusEvent& event)
{
    using Codes = NetStatusEventCodes;

    const auto code = event.code();
    if (code == Codes::NETSTREAM_BUFFER_FULL || code == Codes::NETSTREAM_BUFFER_EMPTY) {
        _reachedTargetBufferFull = code == Codes::NETSTREAM_BUFFER_FULL;
        _switchingRuleWarning = !_reachedTargetBufferFull;
    } else if (code == Codes::NETSTREAM_PLAY_INSUFFICIENTBW) {
        // Only the warning changes here, since the buffer need not have run dry. A seek, in turn,
        // leaves the warning as it is.
        _switchingRuleWarning = true;
    } else if (code == Codes::NETSTREAM_SEEK_NOTIFY) {
        _reachedTargetBufferFull = false;
    } else if (code == Codes::NETSTREAM_PLAY_START) {
        _reachedTargetBufferFull = false;
        startUpdateTimer();
        dispatchEvent(NetStreamMonitorEvent(code));
    } else if (code == Codes::NETSTREAM_PLAY_STOP || code == Codes::NETSTREAM_PAUSE_NOTIFY) {
        stopTimers();
        dispatchEvent(NetStreamMonitorEvent(code));
    } else if (code == Codes::NETCONNECTION_CONNECT_CLOSED) {
        stopTimers();
    }
}

void NetStreamMonitor::stopTimers()
{
    _sampleTimer.cancel();
    _recordTimer.cancel();
}

void NetStreamMonitor::sample()
{
    const auto info = _netStream->info();
    // From bytes to kbit/s: 128000 * 8 / 1024 = 1000.
    _maxBandwidth = runtime::roundHalfUp(info.maxBytesPerSecond * 8 / 1024);
    // A zero is kept out of the window, where it would pull the average down, and the frame
    // figures are skipped with it.
    if (_maxBandwidth != 0) {
        _bandwidths.add(_maxBandwidth);
        sampleFrameRate(info);
    }
    _bufferLengths.add(bufferLength());
}

void NetStreamMonitor::sampleFrameRate(const runtime::StreamInfo& info)
{
    _maxFPS = std::max(_maxFPS, _netStream->currentFPS());

    // The wall clock can stand still or step back, and then there is no rate.
    const double nowMs = runtime::epochMs();
    const double delayMs = nowMs - std::exchange(_lastFrameSampleMs, nowMs);
    if (delayMs > 0) {
        // Three more dropped frames after 100 ms give 3 / 100 = 0.03. When no time has passed, the
        // old count stays, so those frames fall into the next rate.
        _droppedFPS = (info.droppedFrames - std::exchange(_lastDroppedFrames, info.droppedFrames)) / delayMs;
        _dropRates.add(_droppedFPS);
    }

    // Until the window is full the average is 0. After that, a sample without a rate gives NaN,
    // which fails every comparison with a threshold.
    if (_dropRates.full())
        _averageDroppedFPS = delayMs > 0 ? _dropRates.mean() : runtime::NaN;
    else
        _averageDroppedFPS = 0;
}

void NetStreamMonitor::sendRecord()
{
    const auto info = _netStream->info();
    const auto record = runtime::Value::record({
        {"droppedFrames", info.droppedFrames},
        {"bufferLength", bufferLength()},
        {"videoBufferLength", info.videoBufferLength},
        {"audioBufferLength", info.audioBufferLength},
        {"currentBytesPerSecond", info.currentBytesPerSecond},
        {"currentFPS", _netStream->currentFPS()},
        {"averageBufferLength", _bufferLengths.mean()},
        {"averageDroppedFPS", _averageDroppedFPS},
        {"averageMaxBandwidth", averageMaxBandwidth()},
        {"maxFPS", _maxFPS},
        {"maxBandwidth", _maxBandwidth},
    });
    dispatchEvent(PlaybackControllerEvent(PlaybackControllerEvent::INFO, record));
}

} // namespace playback
