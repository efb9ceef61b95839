/*
 * Translates analytics calls into labels and notifications for two tags. Application events and
 * labels that outlast an event go to `_appTag`, while player, media and playback calls go to
 * `_streamingTag`. Playback events also tell the application tag whether the user is active. The
 * media should be set before playback events, since `setMedia()` fills the playlist and clip
 * labels of the streaming tag. The cache mode acts through the transmission switches of the
 * application tag, which play and end events move as well in `NonAv` mode.
 */
#include "analytics/delegates/ComScoreDelegate.h"

#include "analytics/Media.h"
#include "analytics/ThrummLabelKeys.h"
#include "analytics/delegates/CSAppTag.h"
#include "analytics/senders/StreamingTag.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"

namespace analytics {

using runtime::numberText;
using Key = ThrummLabelKeys;
using Notification = StreamingTag::Notification;

namespace {

std::string setting(std::string_view key)
{
    return runtime::Deployment::current().text(key);
}

/// Whether the pixels go to the vendor, who needs to know the site and the customer, and not to the maker.
bool isNotSADomain(const Config& config)
{
    // Every URL contains the empty text, so a deployment without a host of its own must not be tested for it.
    const auto ownHost = setting("audienceMeasurement.ownHost");
    return ownHost.empty() || !runtime::contains(config.text(ThrummConfigKeys::CS_URL), ownHost);
}

// Turns kilobits into bits per second, so 1500 becomes "1500000". The factor is a double because
// an integer product could overflow: 3000000 kbps gives 3000000000, more than 32 signed bits hold.
std::string bitsPerSecondText(std::int32_t kbps)
{
    return std::to_string(runtime::toInt32(kbps * 1000.0));
}

// Live is tested first, so a live audio stream is "live" and not "aod". Media without an audio or
// video type counts as "vod".
std::string_view streamType(const Media& media)
{
    if (media.isLive())
        return "live";
    return media.avType() == MediaAvType::Audio ? "aod" : "vod";
}

// A missing value becomes the empty text, which `putLabelIfGiven()` leaves out.
template <class Enumeration>
std::string_view textOf(std::optional<Enumeration> value)
{
    return value ? toString(*value) : "";
}

// The playlist is modelled as a single clip, hence the count of "1" and the length of the media
// itself. `setMediaLength()` relies on this when it writes one length to both sets.
Labels playlistLabels(const Media& media)
{
    Labels labels;
    putLabel(labels, Key::PLAYLIST_NAME, media.contentId());
    putLabel(labels, Key::PLAYLIST_CLIP_COUNT, "1");
    putLabel(labels, Key::PLAYLIST_LENGTH, numberText(media.length()));
    return labels;
}

Labels clipLabels(const Media& media)
{
    Labels labels;
    putLabel(labels, Key::MEDIA_PID, media.contentId());
    // The content id is written twice: once as the general id and once under a key that depends on
    // the kind of media. Whatever is not a `Clip` is labelled as an episode.
    putLabel(
        labels, media.crennType() == CrennType::Clip ? Key::MEDIA_CLIP_ID : Key::MEDIA_EPISODE_ID, media.contentId());
    putLabel(labels, Key::MEDIA_VERSION_ID, media.versionId());
    for (const auto key : {Key::MEDIA_CLIP_NUMBER, Key::MEDIA_PART_NUMBER, Key::MEDIA_TOTAL_PARTS})
        putLabel(labels, key, "1");
    putLabel(labels, Key::MEDIA_LENGTH, numberText(media.length()));
    putLabel(labels, Key::MEDIA_STREAM_TYPE, streamType(media));
    putLabel(labels, Key::MEDIA_LIVE_OR_ONDEMAND, toString(media.consumptionMode()));
    if (media.isLive()) {
        putLabel(labels, Key::MEDIA_IS_LIVE, "1");
        putLabelIfGiven(labels, Key::MEDIA_SERVICE_ID, media.serviceId());
    }
    // A bitrate of zero or less means unknown, so the label is left out. `setMediaBitrate()` can
    // add it later.
    if (media.bitrate() > 0)
        putLabel(labels, Key::MEDIA_BITRATE, bitsPerSecondText(media.bitrate()));
    putLabelIfGiven(labels, Key::MEDIA_MEDIUM, textOf(media.avType()));
    putLabelIfGiven(labels, Key::MEDIA_FORM, textOf(media.form()));
    putLabelIfGiven(labels, Key::MEDIA_RETRIEVAL_TYPE, textOf(media.retrievalType()));
    putLabelIfGiven(labels, Key::MEDIA_SCHEDULE_INDICATOR, textOf(media.scheduleMode()));
    putLabelIfGiven(labels, Key::MEDIA_CODEC, media.codec());
    putLabelIfGiven(labels, Key::MEDIA_CDN, media.cdn());
    return labels;
}

void putAction(Labels& labels, std::string_view actionType, std::string_view actionName)
{
    putLabel(labels, Key::USER_ACTION_TYPE, actionType);
    putLabel(labels, Key::USER_ACTION_NAME, actionName);
}

} // namespace

Config ComScoreDelegate::getDefaultConfig()
{
    return {{ThrummConfigKeys::CS_ENABLED, "true"},
        {ThrummConfigKeys::CS_URL, "http://" + setting("hosts.audienceMeasurement") + "/p2?"},
        {ThrummConfigKeys::CS_SITE, "ordwyn"}};
}

// The URL is checked first, because whether a site is needed depends on that URL. With the maker's
// own host in the URL, a missing site is accepted.
bool ComScoreDelegate::validateConfig(const Config& config, bool debug)
{
    return config.require(ThrummConfigKeys::CS_URL, "ThrummConfigKeys.CS_URL", debug)
        && (!isNotSADomain(config) || config.require(ThrummConfigKeys::CS_SITE, "ThrummConfigKeys.CS_SITE", debug));
}

ComScoreDelegate::ComScoreDelegate(std::string_view appName, ApplicationType appType, std::string_view startCounterName,
    const DisplayContext& context, std::shared_ptr<StreamingTag> streamingTag, std::shared_ptr<CSAppTag> appTag,
    const Config& config)
    : _streamingTag(std::move(streamingTag))
    , _appTag(std::move(appTag))
{
    _appTag->setAppContext(context);
    if (isNotSADomain(config)) {
        _appTag->setLabel(Key::SCORECARD_DOMAIN_SITE, runtime::trim(config.text(ThrummConfigKeys::CS_SITE)));
        _appTag->setCustomerC2(setting("audienceMeasurement.customerId"));
    }
    _appTag->setAppName(appName);
    _appTag->setLabel(Key::ORDWYN_APPLICATION_NAME, appName);
    _appTag->setLabel(Key::ORDWYN_APPLICATION_TYPE, toString(appType));
    _appTag->setPixelURL(runtime::trim(config.text(ThrummConfigKeys::CS_URL)));
    _appTag->setPublisherSecret(setting("audienceMeasurement.publisherSecret"));
    _appTag->setKeepAliveEnabled(CS_KEEP_ALIVE);
    _appTag->setLabel(Key::ORDWYN_COUNTER_NAME, startCounterName);
    // `find()` yields no value for a missing key, and `setLabel()` then removes the label. This
    // matters because the tag is shared by the process: a value from an earlier delegate does not
    // linger under these keys.
    _appTag->setLabel(Key::ORDWYN_VISITOR_ID, config.find(ThrummConfigKeys::THRUMM_DEVICE_ID));
    _appTag->setLabel(Key::MEASUREMENT_LIB_NAME, config.find(Key::MEASUREMENT_LIB_NAME));
    _appTag->setLabel(Key::MEASUREMENT_LIB_VERSION, config.find(Key::MEASUREMENT_LIB_VERSION));
    if (config.has(ThrummConfigKeys::THRUMM_TRACE))
        _appTag->setLabel(Key::THRUMM_TRACE, config.find(ThrummConfigKeys::THRUMM_TRACE));
    checkVersions();
}

void ComScoreDelegate::setCounterName(std::string_view name)
{
    _appTag->setLabel(Key::ORDWYN_COUNTER_NAME, name);
}

void ComScoreDelegate::addLabels(const Labels& labels)
{
    _appTag->setLabels(labels);
}

void ComScoreDelegate::addLabel(std::string_view key, std::string_view value)
{
    _appTag->setLabel(key, value);
}

// Only the keys count. A label is removed even if its current value differs from the one passed
// in.
void ComScoreDelegate::removeLabels(const Labels& labels)
{
    for (const auto& [key, value] : labels)
        removeLabel(key);
}

void ComScoreDelegate::removeLabel(std::string_view key)
{
    _appTag->setLabel(key, std::nullopt);
}

void ComScoreDelegate::appForegrounded()
{
    _appTag->onEnterForeground();
}

void ComScoreDelegate::appBackgrounded()
{
    _appTag->onExitForeground();
}

// The name goes into this event's own labels first, and into the caller's set with them. Setting
// it on the tag afterwards makes it the standing counter name, as `setCounterName()` would.
void ComScoreDelegate::viewEvent(std::string_view counterName, Labels& labels)
{
    putLabel(labels, Key::ORDWYN_COUNTER_NAME, counterName);
    _appTag->view(labels);
    setCounterName(counterName);
}

void ComScoreDelegate::userActionEvent(std::string_view actionType, std::string_view actionName, Labels& labels)
{
    putAction(labels, actionType, actionName);
    _appTag->hidden(labels);
}

void ComScoreDelegate::setPlayerName(std::string_view name)
{
    _streamingTag->setLabel(Key::PLAYER_NAME, name);
}

void ComScoreDelegate::setPlayerVersion(std::string_view version)
{
    _streamingTag->setLabel(Key::PLAYER_VERSION, version);
}

void ComScoreDelegate::setPlayerIsPopped(bool popped)
{
    _streamingTag->setLabel(Key::PLAYER_POPPED, popped ? "1" : "0");
}

// A state must be present: `value()` throws `std::bad_optional_access` on an empty one.
void ComScoreDelegate::setPlayerWindowState(std::optional<WindowState> state)
{
    _streamingTag->setLabel(Key::PLAYER_WINDOW_STATE, getCSString(state.value()));
}

void ComScoreDelegate::setPlayerVolume(std::int32_t volume)
{
    _streamingTag->setLabel(Key::PLAYER_VOLUME, std::to_string(volume));
}

void ComScoreDelegate::setPlayerIsSubtitled(bool subtitled)
{
    _streamingTag->setLabel(Key::PLAYER_SUBTITLED, subtitled ? "1" : "0");
}

// Both sets are replaced as a whole, not merged. Optional labels of the previous media, such as
// its bitrate or service id, would otherwise stay on the new one.
void ComScoreDelegate::setMedia(const Media& media)
{
    _streamingTag->playlist() = playlistLabels(media);
    _streamingTag->clip() = clipLabels(media);
}

void ComScoreDelegate::setMediaLength(double length)
{
    putLabel(_streamingTag->playlist(), Key::PLAYLIST_LENGTH, numberText(length));
    putLabel(_streamingTag->clip(), Key::MEDIA_LENGTH, numberText(length));
}

void ComScoreDelegate::setMediaBitrate(std::int32_t kbps)
{
    putLabel(_streamingTag->clip(), Key::MEDIA_BITRATE, bitsPerSecondText(kbps));
}

void ComScoreDelegate::avPlayEvent(double position, Labels& labels)
{
    // In `NonAv` mode transmission is shut outside playback. It has to open before the
    // notification below, so that the play event itself falls within the open period.
    if (getCacheMode() == ThrummCacheMode::NonAv)
        allowTransmission(TransmissionMode::Default);
    _streamingTag->notify(Notification::Play, position, labels);
    _appTag->onUxActive();
}

void ComScoreDelegate::avPauseEvent(double position, Labels& labels)
{
    _streamingTag->notify(Notification::Pause, position, labels);
    _appTag->onUxInactive();
}

// The caller's labels are not passed on. Buffering counts as inactive until the next play event.
void ComScoreDelegate::avBufferEvent(double position, Labels&)
{
    _streamingTag->notify(Notification::Buffer, position, {});
    _appTag->onUxInactive();
}

void ComScoreDelegate::avEndEvent(double position, Labels& labels)
{
    // Marks the end of the playlist along with the end of the clip, since the playlist holds one
    // clip.
    putLabel(labels, Key::PLAYLIST_END, "1");
    _streamingTag->notify(Notification::End, position, labels);
    _appTag->onUxInactive();
    // The counterpart to `avPlayEvent()`. It comes after the notification, so the end event is
    // still reported before transmission closes. A pause does not close it.
    if (getCacheMode() == ThrummCacheMode::NonAv)
        allowTransmission(TransmissionMode::Never);
}

void ComScoreDelegate::avRewindEvent(double position, std::int32_t rate, Labels& labels)
{
    putLabel(labels, Key::REWIND_FF_RATE, std::to_string(rate));
    pauseFor("rewind", position, labels);
}

void ComScoreDelegate::avFastForwardEvent(double position, std::int32_t rate, Labels& labels)
{
    putLabel(labels, Key::REWIND_FF_RATE, std::to_string(rate));
    pauseFor("fastforward", position, labels);
}

void ComScoreDelegate::avSeekEvent(double position, Labels& labels)
{
    pauseFor("seek", position, labels);
}

// The action type is stored under two keys, the custom event type and the user action type. The
// event leaves the active state alone, so it does not count as a pause.
void ComScoreDelegate::avUserActionEvent(
    std::string_view actionType, std::string_view actionName, double position, Labels& labels)
{
    putLabel(labels, Key::STREAMSENSE_CUSTOM_EVENT_TYPE, actionType);
    putAction(labels, actionType, actionName);
    _streamingTag->notify(Notification::Custom, position, labels);
}

void ComScoreDelegate::setContentLanguage(std::string_view language)
{
    _appTag->setLabel(Key::LANGUAGE, language);
}

void ComScoreDelegate::setCacheMode(std::optional<ThrummCacheMode> mode)
{
    // Only a real change touches transmission. If `NonAv` is set again during playback, the switch
    // that `avPlayEvent()` opened stays open. An empty mode leaves transmission as it is, though
    // it is still stored.
    if (mode && mode != getCacheMode())
        allowTransmission(mode == ThrummCacheMode::Offline ? TransmissionMode::Default : TransmissionMode::Never);
    // Stored last, because the test above compares the new mode with the old one.
    AbstractDelegate::setCacheMode(mode);
}

void ComScoreDelegate::flushCache()
{
    _appTag->flushCache();
}

// Versions must match exactly, so a newer tag is refused just like an older one. Updating a tag
// therefore means changing the constant in the header too.
void ComScoreDelegate::checkVersions() const
{
    if (const std::string version(_appTag->getVersion()); version != CS_APP_TAG_VERSION)
        throw UnsupportedComscoreVersion("Unsupported version (" + version + ") of comscore lib on classpath");
    if (const std::string version(_streamingTag->version()); version != CS_STREAMSENSE_VERSION)
        throw UnsupportedComscoreVersion("Unsupported version (" + version
            + ") of streamsense lib on classpath : expected " + std::string(CS_STREAMSENSE_VERSION));
}

// Rewind, fast forward and seek are all reported as a pause, and this label tells them apart from
// a plain one. Going through `avPauseEvent()` also marks the user inactive, so a later play event
// has to mark activity again.
void ComScoreDelegate::pauseFor(std::string_view userAction, double position, Labels& labels)
{
    putLabel(labels, Key::EVENT_TRIGGERED_BY_USER, userAction);
    avPauseEvent(position, labels);
}

void ComScoreDelegate::allowTransmission(TransmissionMode mode)
{
    _appTag->allowLiveTransmission(mode);
    _appTag->allowOfflineTransmission(mode);
}

} // namespace analytics
