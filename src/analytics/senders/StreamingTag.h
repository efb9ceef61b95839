#pragma once

#include "analytics/Labels.h"
#include "runtime/base/Timeout.h"

namespace analytics {

class ApplicationTag;

/// Turns what one player does into audience measurements, which leave through the process's `ApplicationTag`.
/// It falls silent for good when that one shuts down.
class StreamingTag : public runtime::Object {
public:
    static constexpr std::string_view VERSION = "4.1311.19";
    static constexpr std::string_view POSITION_LABEL = "ns_position";
    /// While it plays, and while it is paused or buffering.
    static constexpr runtime::Milliseconds HEARTBEAT_INTERVAL = 1min;
    static constexpr runtime::Milliseconds KEEP_ALIVE_INTERVAL = 15min;

    enum class Notification { Play, Pause, Buffer, End, Custom };

    StreamingTag();
    ~StreamingTag() override;

    virtual std::string_view version() const { return VERSION; }

    /// The labels of the player, the playlist and the clip travel with every later measurement.
    void setLabel(std::string_view key, std::string_view value) { putLabel(_player, key, value); }
    Labels& playlist() { return _playlist; }
    Labels& clip() { return _clip; }

    /// The labels may override the event type and the position. An end counts only when something has begun.
    void notify(Notification notification, double positionMs, const Labels& labels);

private:
    void measure(std::string_view eventType, double positionMs, const Labels& labels);
    void schedulePulse();
    void pulse();

    std::weak_ptr<ApplicationTag> _applicationTag;
    Labels _player;
    Labels _playlist;
    Labels _clip;
    /// The last notification but a custom one, where it was in the clip, and its `runtime::uptimeMs`.
    Notification _state = Notification::End;
    double _positionMs = 0;
    double _notifiedAtMs = 0;
    runtime::Timeout _nextPulse;
};

} // namespace analytics
