/*
 * Builds signed measurement URLs and hands them to the queue, which does the sending. A
 * measurement merges the lasting labels, those of the call and those of the tag into one query,
 * and then sets the keep-alive timer again. When that timer fires it calls measure, so one
 * keep-alive leads to the next. Settings are read at each use, so a change counts from the next
 * measurement.
 */
#include "analytics/senders/ApplicationTag.h"

#include "analytics/ThrummLabelKeys.h"
#include "analytics/Utils.h"
#include "runtime/base/Date.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"
#include "runtime/data/Sha1.h"

namespace analytics {

namespace {

std::shared_ptr<ApplicationTag> processTag;

} // namespace

std::shared_ptr<ApplicationTag> ApplicationTag::current()
{
    if (!processTag)
        processTag = runtime::make<ApplicationTag>();
    return processTag;
}

void ApplicationTag::shutDown()
{
    processTag.reset();
}

ApplicationTag::ApplicationTag()
    : _queue(runtime::make<MeasurementQueue>())
    , _genesisS(static_cast<std::int64_t>(runtime::epochMs() / 1000))
{
}

void ApplicationTag::setLabel(std::string_view key, std::optional<std::string_view> value)
{
    if (value)
        putLabel(_labels, key, *value);
    else
        _labels.erase(std::string(key));
}

void ApplicationTag::setLabels(const Labels& labels)
{
    Utils::addDictionary(_labels, labels);
}

void ApplicationTag::measure(std::string_view kind, const Labels& labels)
{
    // Comes before ownLabels, so a measurement that is turned away uses up no sequence number.
    if (_settings.context.expired() || _settings.pixelUrl.empty() || _settings.publisherSecret.empty())
        return;

    // A copy, so that labels given for one measurement do not stay for the next.
    auto allLabels = _labels;
    Utils::addDictionary(allLabels, labels);
    Utils::addDictionary(allLabels, ownLabels(kind));
    const auto query = Utils::toQuery(allLabels);
    // The digest covers the query exactly as written, without ns_proof itself, so a label added or
    // moved after this point would no longer match it.
    _queue->add(urlWith(query + "&ns_proof=" + digest(query)));
    scheduleKeepAlive();
}

void ApplicationTag::setInForeground(bool inForeground)
{
    _isInForeground = inForeground;
    scheduleKeepAlive();
}

void ApplicationTag::setPlaybackActive(bool active)
{
    _isPlaybackActive = active;
    scheduleKeepAlive();
}

std::string ApplicationTag::visitorId() const
{
    const auto device = _labels.find(ThrummLabelKeys::ORDWYN_VISITOR_ID);
    // Without a device label the id rests on the second in which the tag was made, so a later tag
    // gets another id.
    return digest(device == _labels.end() ? std::to_string(_genesisS) : device->second);
}

Labels ApplicationTag::ownLabels(std::string_view kind)
{
    Labels labels{
        {"ns_kind", std::string(kind)},
        {"ns_sequence", std::to_string(++_measurementCount)},
        {"ns_time", runtime::numberText(runtime::epochMs())},
        {"ns_visitor", visitorId()},
    };
    putLabelIfGiven(labels, "ns_application", _settings.appName);
    putLabelIfGiven(labels, "c2", _settings.customerId);
    return labels;
}

std::string ApplicationTag::digest(std::string_view text) const
{
    return runtime::sha1Hex(std::string(text) + _settings.publisherSecret);
}

std::string ApplicationTag::urlWith(const std::string& query) const
{
    auto url = _settings.pixelUrl;
    if (_settings.secure && url.starts_with("http:"))
        url = runtime::replaceFirst(url, "http:", "https:");
    // Joins with the sign that the URL still lacks: "p.gif" gets "?", "p.gif?a=1" gets "&", and
    // "p.gif?" gets nothing.
    if (!url.ends_with('?') && !url.ends_with('&'))
        url += runtime::contains(url, "?") ? '&' : '?';
    return url + query;
}

void ApplicationTag::scheduleKeepAlive()
{
    // Either flag is enough, so playback in the background keeps the timer going.
    if (_settings.keepAlive && (_isInForeground || _isPlaybackActive))
        _keepAlive.start(KEEP_ALIVE_INTERVAL, {this, [this] { measure("keep-alive", {}); }});
    else
        _keepAlive.cancel();
}

} // namespace analytics
