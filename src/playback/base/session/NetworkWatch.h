#pragma once

#include "core/EventHandler.h"

namespace runtime {
class MediaStream;
}

namespace playback {

class NetworkController;
class NetworkUpMonitor;
struct MediaContainer;
struct NetworkControllerSettings;

/// One session's view of the network. An RTMP or progressive stream is watched by a `NetworkController`, whose events
/// are passed on. Without one, as over adaptive HTTP, a loss is followed by a monitor of the watch's own.
class NetworkWatch final : public runtime::EventDispatcher {
public:
    /// The own monitor's time-out. Unlike a controller, it looks no further, so no NETWORK_UP will follow.
    static constexpr std::string_view GAVE_UP = "networkWatchGaveUp";

    /// Once switching has been refused, it stays off for the later streams too.
    void watchStream(std::shared_ptr<runtime::MediaStream> stream, const MediaContainer& container, bool maySwitch);
    bool watchesStream() const { return _controller != nullptr; }
    void setStreamIndex(int index);

    /// Probes until NETWORK_UP.
    void noteLoss();
    /// Whether the stream's controller is probing. Already false inside NETWORK_UP, so a listener can play again.
    bool isStreamCutOff() const { return _streamCutOff; }
    /// Whether a stream has been lost more than once, the last time only a moment ago. The fault then lies with the
    /// supplier rather than with the network.
    bool losesStreamsRepeatedly() const;

    void destroy();

private:
    static constexpr int REPEATED_LOSSES = 2;
    static constexpr double BRIEF_LOSS_MS = 4000;

    void onNetworkUp();
    void onOwnMonitorTimeout();
    void releaseController();
    void releaseOwnMonitor();

    std::shared_ptr<NetworkControllerSettings> _settings;
    std::shared_ptr<NetworkController> _controller;
    core::EventHandler _controllerEvents;
    std::shared_ptr<NetworkUpMonitor> _ownMonitor;
    core::EventHandler _ownMonitorEvents;
    bool _streamCutOff = false;
    int _streamLosses = 0;
    double _lastLossMs = 0;
};

} // namespace playback
