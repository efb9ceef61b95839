#pragma once

#include "playback/bitrate/DynamicStreamItem.h"
#include "playback/bitrate/SampleWindow.h"
#include "playback/model/NetStatusEventCodes.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class MediaStream;
class StatusEvent;
struct StreamInfo;
} // namespace runtime

namespace playback {

/// A change in the play state of the monitored stream.
class NetStreamMonitorEvent final : public runtime::Event {
public:
    static constexpr std::string_view NETSTREAM_PLAY_START = NetStatusEventCodes::NETSTREAM_PLAY_START;
    static constexpr std::string_view NETSTREAM_PLAY_STOP = NetStatusEventCodes::NETSTREAM_PLAY_STOP;
    static constexpr std::string_view NETSTREAM_PAUSE_NOTIFY = NetStatusEventCodes::NETSTREAM_PAUSE_NOTIFY;

    using Event::Event;
};

/// Measures a stream for the switching rules, from its Play.Start until it stops or pauses. Besides
/// `NetStreamMonitorEvent`s it sends its measurements as `PlaybackControllerEvent::INFO`.
class NetStreamMonitor final : public runtime::EventDispatcher {
public:
    NetStreamMonitor(std::shared_ptr<runtime::MediaStream> netStream, DynamicStreamItem dynamicStreamItem);

    /// Starts measuring without waiting for Play.Start.
    void startUpdateTimer();
    void destroy();

    const DynamicStreamItem& dynamicStreamItem() const { return _dynamicStreamItem; }
    /// The rung that plays, as far as the monitor has been told.
    int currentIndex() const { return _currentIndex; }
    void setCurrentIndex(int index) { _currentIndex = index; }

    /// The buffer has filled since the start, the last seek and the last time that it ran dry.
    bool reachedTargetBufferFull() const { return _reachedTargetBufferFull; }
    /// The stream has run dry or reported too little bandwidth, and has not filled since.
    bool switchingRuleWarning() const { return _switchingRuleWarning; }
    /// In seconds.
    double bufferLength() const;

    /// In kbit/s of 1024 bits; 0 until there are enough samples to go by.
    double averageMaxBandwidth() const;
    /// The latest rate and the average, both in dropped frames per millisecond.
    double droppedFPS() const { return _droppedFPS; }
    double averageDroppedFPS() const { return _averageDroppedFPS; }

private:
    static constexpr auto UPDATE_INTERVAL = 100ms;
    static constexpr auto RECORD_INTERVAL = 20 * UPDATE_INTERVAL;
    static constexpr std::size_t AVG_SAMPLE_SIZE = 50;
    static constexpr std::size_t AVERAGE_BUFFER_LENGTH_SAMPLE_SIZE = 12;
    static constexpr std::size_t SMOOTH_STARTUP_SAMPLE_SIZE = 10;

    void onCreated() override;

    void onStatus(const runtime::StatusEvent& event);
    void stopTimers();
    void sample();
    void sampleFrameRate(const runtime::StreamInfo& info);
    void sendRecord();

    std::shared_ptr<runtime::MediaStream> _netStream;
    DynamicStreamItem _dynamicStreamItem;
    runtime::Timeout _sampleTimer;
    runtime::Timeout _recordTimer;
    int _currentIndex = 0;
    bool _reachedTargetBufferFull = false;
    bool _switchingRuleWarning = false;

    SampleWindow _bufferLengths{AVERAGE_BUFFER_LENGTH_SAMPLE_SIZE};
    SampleWindow _bandwidths{AVG_SAMPLE_SIZE};
    double _maxBandwidth = runtime::NaN;

    SampleWindow _dropRates{AVG_SAMPLE_SIZE};
    double _droppedFPS = 0;
    double _averageDroppedFPS = runtime::NaN;
    double _maxFPS = 0;
    double _lastDroppedFrames = 0;
    double _lastFrameSampleMs = 0;
};

} // namespace playback
