/*
 * Names the session of each event by the device id and the session's start time, and stamps the
 * event with the time now.
 */
#include "analytics/delegates/SessionTracker.h"

#include "analytics/Errors.h"
#include "runtime/base/Date.h"
#include "runtime/base/Number.h"

namespace analytics {

SessionTracker::SessionTracker(const std::optional<std::string>& deviceId)
    : _deviceId(deviceId.value_or(""))
    , _sessionStartMs(runtime::epochMs())
    , _lastRequestMs(_sessionStartMs)
{
    if (_deviceId.empty())
        throw ArgumentError(deviceId ? "deviceId cannot be an empty string" : "deviceId cannot be null");
}

EventSessionData SessionTracker::sessionizeEvent()
{
    const auto nowMs = runtime::epochMs();
    // The silence counts from the previous event, so a session may last for hours; a gap of
    // exactly 1,800,000 ms still belongs to it.
    if (nowMs - _lastRequestMs > SESSION_LENGTH.count())
        _sessionStartMs = nowMs;
    _lastRequestMs = nowMs;
    return {_deviceId + SEPARATOR + runtime::numberText(_sessionStartMs), runtime::numberText(nowMs)};
}

} // namespace analytics
