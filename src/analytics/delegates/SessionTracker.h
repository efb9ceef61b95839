#pragma once

#include "runtime/base/Time.h"

#include <optional>
#include <string>

namespace analytics {

struct EventSessionData {
    std::string sessionId;
    /// Milliseconds since 1970.
    std::string eventTs;
};

/// Groups events into sessions. The first begins with the tracker, and a new one after each long silence.
class SessionTracker {
public:
    /// The longest silence inside a session.
    static constexpr runtime::Milliseconds SESSION_LENGTH = 30min;
    static constexpr char SEPARATOR = '-';

    /// Throws `ArgumentError` for an id that is missing or empty.
    explicit SessionTracker(const std::optional<std::string>& deviceId);

    /// For an event that happens now.
    EventSessionData sessionizeEvent();

private:
    std::string _deviceId;
    double _sessionStartMs;
    double _lastRequestMs;
};

} // namespace analytics
