/*
 * Sends each notification as one "stream" measurement and, unless it is custom, keeps it as the
 * state from which a single timer later sends heartbeats or keep-alives. notify stores state,
 * position and uptime before it arms the timer; pulse reads them, measures and arms it again,
 * until an end or the loss of the application tag cancels it.
 */
#include "analytics/senders/StreamingTag.h"

#include "analytics/ThrummLabelKeys.h"
#include "analytics/Utils.h"
#include "analytics/senders/ApplicationTag.h"
#include "runtime/base/Number.h"

namespace analytics {

namespace {

// Indexes by the enumerator's value, so the names must stay in the order of Notification: Buffer
// is 2 and gives "buffer".
std::string_view eventTypeOf(StreamingTag::Notification notification)
{
    static constexpr std::string_view EVENT_TYPES[] = {"play", "pause", "buffer", "end", "custom"};
    return EVENT_TYPES[static_cast<std::size_t>(notification)];
}

} // namespace

StreamingTag::StreamingTag()
    : _applicationTag(ApplicationTag::current())
{
}

StreamingTag::~StreamingTag()
{
    // A player that goes while it plays would otherwise be kept alive at the collector for ever.
    if (const auto applicationTag = _applicationTag.lock(); applicationTag && _state == Notification::Play)
        applicationTag->setPlaybackActive(false);
}

void StreamingTag::notify(Notification notification, double positionMs, const Labels& labels)
{
    // _state begins as End, so this drops an end that comes before anything began as well as a
    // repeated one.
    if (notification == Notification::End && _state == Notification::End)
        return;
    measure(eventTypeOf(notification), positionMs, labels);
    if (notification == Notification::Custom)
        return;
    _state = notification;
    _positionMs = positionMs;
    _notifiedAtMs = runtime::uptimeMs();
    schedulePulse();
}

void StreamingTag::measure(std::string_view eventType, double positionMs, const Labels& labels)
{
    auto allLabels = _player;
    Utils::addDictionary(allLabels, _playlist);
    Utils::addDictionary(allLabels, _clip);
    putLabel(allLabels, ThrummLabelKeys::STREAMSENSE_CUSTOM_EVENT_TYPE, eventType);
    putLabel(allLabels, POSITION_LABEL, runtime::numberText(positionMs));
    // Added last, so that the caller's labels can override the type and position set above.
    Utils::addDictionary(allLabels, labels);
    if (const auto applicationTag = _applicationTag.lock())
        applicationTag->measure("stream", allLabels);
}

void StreamingTag::schedulePulse()
{
    if (_state == Notification::End || _applicationTag.expired())
        return _nextPulse.cancel();
    _nextPulse.start(
        _state == Notification::Play ? HEARTBEAT_INTERVAL : KEEP_ALIVE_INTERVAL, {this, &StreamingTag::pulse});
}

void StreamingTag::pulse()
{
    // _positionMs stays as notified, so no error builds up from pulse to pulse: play at 5000 with
    // uptime 20000 gives 65000 when uptime is 80000.
    if (_state == Notification::Play)
        measure("heartbeat", _positionMs + runtime::uptimeMs() - _notifiedAtMs, {});
    else
        measure("keep-alive", _positionMs, {});
    schedulePulse();
}

} // namespace analytics
