/*
 * Turns analytics calls into JSON events and posts each one on its own. The public event methods
 * pass through `report()`, which joins session, standing labels and media facts into a `RumEvent`
 * and hands it to `sendEvent()`. Setters send nothing; they change `_userPersistentLabels` or
 * `_rumData`, which later events copy. When a post ends, `onSendEnded()` updates the failure count
 * that following events carry.
 */
#include "analytics/delegates/RumDelegate.h"

#include "analytics/Media.h"
#include "analytics/ThrummLabelKeys.h"
#include "analytics/Utils.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "runtime/net/UrlLoader.h"

namespace analytics {

using runtime::Value;
using Key = ThrummLabelKeys;

namespace {

// Being `[[noreturn]]`, it lets the version queries below call it without returning a value.
[[noreturn]] void refuseUnexpectedCall()
{
    throw IllegalOperationError("ThrummClient not expected to call this method.");
}

// Events are posted in the request body, so a question mark at the end of the URL has no query to
// introduce. One such mark is dropped, and "host/path?" becomes "host/path".
std::string endpoint(const Config& config)
{
    std::string url(runtime::trim(config.text(ThrummConfigKeys::RUM_URL)));
    if (url.ends_with('?'))
        url.pop_back();
    return url;
}

Labels actionLabels(std::string_view actionType, std::string_view actionName)
{
    Labels labels;
    putLabel(labels, Key::RUM_USER_ACTION_TYPE, actionType);
    putLabel(labels, Key::RUM_USER_ACTION_NAME, actionName);
    return labels;
}

} // namespace

Labels RumDataHelper::standardLabels() const
{
    Labels labels;
    putLabelIfGiven(labels, Key::RUM_COUNTER_NAME, counterName);
    putLabelIfGiven(labels, Key::THRUMM_TRACE, trace);
    return labels;
}

// Extends the standard labels, so an audio or video event also carries the counter name and the
// trace when they are known.
Labels RumDataHelper::avLabels() const
{
    auto labels = standardLabels();
    putLabelIfGiven(labels, Key::RUM_MEDIA_CONTENT_ID, mediaContentId);
    putLabelIfGiven(labels, Key::RUM_MEDIA_TYPE, mediaAVType);
    putLabelIfGiven(labels, Key::RUM_MEDIA_ON_DEMAND, mediaIsOnDemand);
    putLabelIfGiven(labels, Key::RUM_MEDIA_RETRIEVAL_TYPE, mediaRetrievalType);
    putLabelIfGiven(labels, Key::RUM_MEDIA_LENGTH, mediaLength);
    putLabelIfGiven(labels, Key::RUM_MEDIA_BITRATE, mediaBitrate);
    putLabelIfGiven(labels, Key::RUM_MEDIA_CDN, mediaCDN);
    return labels;
}

Config RumDelegate::getDefaultConfig()
{
    // The URL is never blank, even without a host: a blank one would cost the client all its delegates.
    const auto host = runtime::Deployment::current().text("hosts.realUserMonitoring");
    return {{ThrummConfigKeys::RUM_ENABLED, "true"}, {ThrummConfigKeys::RUM_URL, "http://" + host}};
}

bool RumDelegate::validateConfig(const Config& config, bool debug)
{
    return config.require(ThrummConfigKeys::RUM_URL, ThrummConfigKeys::RUM_URL, debug)
        && config.require(ThrummConfigKeys::THRUMM_DEVICE_ID, ThrummConfigKeys::THRUMM_DEVICE_ID, debug);
}

// Only the trace is known at this point. The other facts stay empty, and so out of the events,
// until a view or `setMedia()` supplies them.
RumDelegate::RumDelegate(std::string_view appName, const Config& config)
    : _sessions(config.find(ThrummConfigKeys::THRUMM_DEVICE_ID))
    , _appName(appName)
    , _deviceId(config.text(ThrummConfigKeys::THRUMM_DEVICE_ID))
    , _url(endpoint(config))
    , _rumData{.trace = config.text(ThrummConfigKeys::THRUMM_TRACE)}
{
}

void RumDelegate::sendEvent(const RumEvent& event)
{
    const auto mode = getCacheMode();
    // Checked here as well as in `report()`, because this method is public. It also applies
    // `NonAv`, which lets audio and video events through and drops the rest.
    if (mode == ThrummCacheMode::All || (mode == ThrummCacheMode::NonAv && !RumEventType::isAv(event.eventId)))
        return;

    // The body holds a list even though it carries a single event.
    const auto body = Value::record({{Key::RUM_EVENTS_ARRAY, Value::list({event.toDictionary()})}});
    // `_sends` keeps the loader alive until its outcome arrives. The local is a copy of the
    // pointer, not a reference into the vector, so it stays valid if `_sends` changes while the
    // load is being started.
    const auto loader = _sends.emplace_back(runtime::make<runtime::UrlLoader>());
    // Both listeners are attached before `load()`, so that an early outcome is not missed. One
    // handler serves both and tells them apart by the event type.
    loader->addEventListener(runtime::Event::COMPLETE, {this, &RumDelegate::onSendEnded});
    loader->addEventListener(runtime::IoErrorEvent::IO_ERROR, {this, &RumDelegate::onSendEnded});
    loader->load(runtime::HttpRequest::postJson(_url, Utils::dictionaryToJSON(body)));
}

// Stored among the user labels, under a different key from the counter name that `viewEvent()`
// keeps in `_rumData`. Setting one does not change the other.
void RumDelegate::setCounterName(std::string_view name)
{
    putLabel(_userPersistentLabels, Key::ORDWYN_COUNTER_NAME, name);
}

void RumDelegate::addLabels(const Labels& labels)
{
    Utils::addDictionary(_userPersistentLabels, labels);
}

void RumDelegate::addLabel(std::string_view, std::string_view)
{
    refuseUnexpectedCall();
}

void RumDelegate::removeLabels(const Labels& labels)
{
    for (const auto& [key, value] : labels)
        _userPersistentLabels.erase(key);
}

void RumDelegate::removeLabel(std::string_view)
{
    refuseUnexpectedCall();
}

void RumDelegate::viewEvent(std::string_view counterName, Labels& labels)
{
    // Set before reporting, so the view already carries its own name. Later events keep it until
    // the next view.
    _rumData.counterName = counterName;
    report(RumEventType::VIEW, labels);
}

void RumDelegate::userActionEvent(std::string_view actionType, std::string_view actionName, Labels& labels)
{
    report(RumEventType::USER_ACTION, labels, actionLabels(actionType, actionName));
}

void RumDelegate::errorEvent(const std::exception& error, Labels& labels)
{
    report(RumEventType::ERROR, labels, {{std::string(Key::RUM_ERROR_MSG), error.what()}});
}

// Overwrites every media fact, so nothing of the previous media remains. The media must have an
// audio or video type and a retrieval type, since `value()` throws without them.
void RumDelegate::setMedia(const Media& media)
{
    _rumData.mediaContentId = media.contentId();
    _rumData.mediaAVType = toString(media.avType().value());
    // Kept as text, so that the empty text can still mean that no media has been set.
    _rumData.mediaIsOnDemand = media.isLive() ? "false" : "true";
    _rumData.mediaRetrievalType = toString(media.retrievalType().value());
    _rumData.mediaLength = runtime::numberText(media.length());
    _rumData.mediaBitrate = media.bitrate() > 0 ? std::to_string(media.bitrate()) : "";
    _rumData.mediaCDN = media.cdn();
}

void RumDelegate::setMediaLength(double length)
{
    _rumData.mediaLength = runtime::numberText(length);
}

void RumDelegate::setMediaBitrate(std::int32_t kbps)
{
    // Stays in kilobits: 1500 is sent as "1500", whereas `ComScoreDelegate` sends "1500000".
    _rumData.mediaBitrate = std::to_string(kbps);
}

void RumDelegate::avPlayEvent(double, Labels& labels)
{
    report(RumEventType::AV_PLAY, labels);
}

void RumDelegate::avPauseEvent(double, Labels& labels)
{
    report(RumEventType::AV_PAUSE, labels);
}

void RumDelegate::avEndEvent(double, Labels& labels)
{
    report(RumEventType::AV_END, labels);
}

// Position and rate are not reported; the event type alone says what happened.
void RumDelegate::avRewindEvent(double, std::int32_t, Labels& labels)
{
    report(RumEventType::AV_REWIND, labels);
}

void RumDelegate::avFastForwardEvent(double, std::int32_t, Labels& labels)
{
    report(RumEventType::AV_FAST_FORWARD, labels);
}

void RumDelegate::avSeekEvent(double, Labels& labels)
{
    report(RumEventType::AV_SEEK, labels);
}

void RumDelegate::avUserActionEvent(std::string_view actionType, std::string_view actionName, double, Labels& labels)
{
    report(RumEventType::AV_USER_ACTION, labels, actionLabels(actionType, actionName));
}

std::string_view RumDelegate::getAPIVersion() const
{
    refuseUnexpectedCall();
}

std::string_view RumDelegate::getImplementationVersion() const
{
    refuseUnexpectedCall();
}

void RumDelegate::report(std::string_view type, const Labels& userLabels, const Labels& ownData)
{
    // An event that is never made does not keep the session open either.
    if (getCacheMode() == ThrummCacheMode::All)
        return;

    const auto session = _sessions.sessionizeEvent();
    // The standing labels are copied into the event, so labels merged below do not stick to later
    // events.
    RumEvent event{.timestamp = session.eventTs,
        .prodName = _appName,
        .eventId = std::string(type),
        .deviceId = _deviceId,
        .sessionId = session.sessionId,
        .userLabels = _userPersistentLabels,
        .rumData = RumEventType::isAv(type) ? _rumData.avLabels() : _rumData.standardLabels()};
    // The event's own labels win over the standing ones. With a=1 and b=2 standing and b=3 passed
    // in, the event carries a=1 and b=3, and the next one starts again from b=2.
    Utils::addDictionary(event.userLabels, userLabels);
    Utils::addDictionary(event.rumData, ownData);
    // Added after the merge, so `ownData` cannot replace it. With no failures pending, the label
    // is absent rather than "0".
    if (_failedEventMsgs > 0)
        putLabel(event.rumData, Key::RUM_DISCARDED_EVENT_COUNT, std::to_string(_failedEventMsgs));
    sendEvent(event);
}

void RumDelegate::onSendEnded(const runtime::Event& outcome)
{
    // Counts failures since the last success. After three failed posts the next event reports "3",
    // and the first completed post sets the count back to 0.
    _failedEventMsgs = outcome.type() == runtime::Event::COMPLETE ? 0 : _failedEventMsgs + 1;
    // Drops the loader that has just ended and leaves other posts in flight alone. Without this,
    // `_sends` would grow with each event.
    std::erase_if(_sends, [&](const auto& loader) { return loader.get() == outcome.target(); });
}

} // namespace analytics
