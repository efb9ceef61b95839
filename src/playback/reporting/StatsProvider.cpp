/*
 * Turns the player's notifications into updates of one statistics record and calls on the
 * reporters, which read that record. Most notifications first refresh the fields they affect and
 * then go through report(), which drops them while the container is invalid. The order matters: a
 * reporter called before the update would send the previous values. Reporters raise events that
 * are relayed to the provider's own listeners, and a listener may destroy the provider in the
 * middle of a call, so the walks over the reporters allow for that.
 */
#include "playback/reporting/StatsProvider.h"

#include "playback/controllers/StreamMetaData.h"
#include "playback/model/MediaContainer.h"
#include "playback/model/MediaFormats.h"
#include "playback/reporting/GrellStatsReporter.h"
#include "playback/reporting/OrdwynNuvexReporter.h"
#include "playback/reporting/StatsData.h"
#include "playback/reporting/StatsEvent.h"
#include "playback/reporting/StatsProfile.h"
#include "runtime/base/Text.h"

#include <cmath>
#include <functional>

namespace playback {

namespace {

// Used both to attach and to detach the relay, so that destroy() removes exactly what
// addReporter() added.
constexpr std::string_view REPORTER_EVENTS[] = {StatsEvent::REPORT_SENT, StatsEvent::IO_ERROR};

double zeroIfNaN(double number)
{
    return std::isnan(number) ? 0 : number;
}

// The transfer format wins; the protocol stands in when there is none. An empty format with
// protocol "RTMP" gives "rtmp".
std::string technologyOf(const SupplierConnection& connection)
{
    return runtime::toLower(connection.transferFormat.empty() ? connection.protocol : connection.transferFormat);
}

} // namespace

template <class Operation>
void StatsProvider::forEachReporter(Operation operation)
{
    // A listener may destroy the provider, which empties the list and so ends the walk.
    const auto self = runtime::shared(this);
    // The size is read again on each pass because the list may be emptied during a call. An
    // iterator would be left dangling.
    for (std::size_t index = 0; index < _reporters.size(); ++index) { // NOLINT(modernize-loop-convert)
        // This copy keeps the reporter alive while it runs, even if destroy() drops the list's own
        // reference.
        const auto reporter = _reporters[index];
        std::invoke(operation, *reporter);
    }
}

StatsProvider::StatsProvider(std::shared_ptr<StatsProfile> profile)
    : _profile(std::move(profile))
    , _data(std::make_shared<StatsData>())
{
    // The load time is the uptime at which the provider was constructed.
    _data->playerLoadTime = runtime::uptimeMs();
}

// Both reporters must be in the list before updatedProfile(), which is what initialises them.
// Under the news profile the news reporter comes first and so hears of each moment first.
void StatsProvider::onCreated()
{
    IPageStatsProvider::onCreated();
    if (_profile->name == StatsProfile::GRELL_LIVE_STATS)
        addReporter(runtime::make<GrellStatsReporter>());
    addReporter(runtime::make<OrdwynNuvexReporter>());
    updatedProfile();
}

// A null container only blocks reporting. The previous container and the record's fields stay as
// they were.
void StatsProvider::setMediaContainer(std::shared_ptr<MediaContainer> container)
{
    _isContainerValid = container != nullptr;
    if (!container)
        return;
    _container = std::move(container);
    if (const auto& item = _container->itemData) {
        _data->groupId = item->group;
        _data->itemIdentifier = item->identifier;
        _data->mediaType = item->kind;
    }
    // Provisional: the first supplier's kind serves until a connection attempt names the current
    // supplier.
    _data->mediaKind = _container->supplierData.empty() ? "" : _container->supplierData.front()->kind;
    setTimestamp();
}

void StatsProvider::destroy()
{
    // The list is emptied before any reporter is destroyed, so a walk that is under way finds
    // nothing more to visit.
    for (const auto& reporter : std::exchange(_reporters, {})) {
        for (const auto type : REPORTER_EVENTS)
            reporter->removeEventListener(type, relay());
        reporter->destroy();
    }
    // From here on updatedProfile() does nothing.
    _profile.reset();
    runtime::release(_container);
}

void StatsProvider::reportContentStarted()
{
    if (!_isContainerValid)
        return;
    // The record first gets the absolute uptime; later timestamps are relative to it. With a start
    // at 5000, an update at 8000 stores 3000.
    _data->timestamp = _contentStartMs = runtime::uptimeMs();
    _uniqueTime.reset();
    // The reporters are told at the next progress update, when playback is known to move.
    _isContentStartPending = true;
}

void StatsProvider::reportFatalError(const QuelmError& error)
{
    // Skips the validity check, so a fatal error is reported even after a null container.
    forEachReporter([&](IReporter& reporter) { reporter.trackFatalError(error); });
}

void StatsProvider::reportFullscreen()
{
    report(&IReporter::trackFullscreen);
}

void StatsProvider::reportMediaBuffering()
{
    report(&IReporter::trackBufferingEvent);
}

void StatsProvider::reportMediaBufferingComplete()
{
    report(&IReporter::trackBufferingCompleteEvent);
}

void StatsProvider::reportMediaComplete()
{
    setTimestamp();
    report(&IReporter::trackMediaComplete);
}

void StatsProvider::reportMediaPlayerLoaded()
{
    report(&IReporter::trackMediaPlayerLoaded);
}

// Ends the current watched stretch, so that the gap jumped over is not counted. Nothing is
// reported here.
void StatsProvider::reportMediaSeeking()
{
    if (_isContainerValid)
        _uniqueTime.stop();
}

void StatsProvider::reportMediaStopped()
{
    report(&IReporter::clearTimers);
}

void StatsProvider::reportNetConnectionAttempted()
{
    // The record must describe this attempt before the reporters read it.
    if (_isContainerValid && _container)
        copyConnection();
    report(&IReporter::trackNetConnectionAttempted);
}

void StatsProvider::reportPauseRequested()
{
    // A pause before the first progress update is not reported, because the content has not yet
    // been reported as started.
    if (!_isContentStartPending)
        report(&IReporter::trackPause);
}

void StatsProvider::reportPlayAttempted()
{
    // Checked here as well as in report(), so that an invalid container does not clear the watched
    // time.
    if (!_isContainerValid)
        return;
    setTimestamp();
    _uniqueTime.reset();
    report(&IReporter::trackPlay);
}

void StatsProvider::reportPlaylistComplete()
{
    setTimestamp();
    report(&IReporter::trackPlaylistComplete);
}

void StatsProvider::reportResumeRequested()
{
    report(&IReporter::trackResume);
}

void StatsProvider::reportSeekRequested()
{
    report(&IReporter::trackSeek);
}

void StatsProvider::setBytesLoaded(double bytes)
{
    if (_isContainerValid)
        _data->bytesLoaded = bytes;
}

void StatsProvider::newPlaylist(
    std::shared_ptr<MediaContainer> container, std::string_view groupId, std::string_view sessionId)
{
    setMediaContainer(std::move(container));
    // Must follow setMediaContainer(), which may have stored the item's own group. The group and
    // session are stored even when the container is null.
    _data->groupId = groupId;
    _data->sessionID = sessionId;
}

void StatsProvider::reset()
{
    forEachReporter(&IReporter::clearTimers);
    // Reporting is allowed again though no container may ever have been set, which is why the
    // methods that read it also test the pointer.
    _isContainerValid = true;
}

void StatsProvider::updatedProfile()
{
    if (!_profile)
        return;
    copyProfile();
    for (const auto& reporter : _reporters)
        reporter->initialise({_profile, &_profile->statsDataTemplate}, _data);
}

void StatsProvider::updateMetaData(const StreamMetaData& metaData)
{
    if (!_isContainerValid)
        return;
    _data->bitrate = zeroIfNaN(metaData.bitrate);
    _data->assetDuration = zeroIfNaN(metaData.duration);

    // A progressive stream announces no connection attempt, so its supplier may be unknown.
    const auto supplier = _container ? _container->currentSupplierData : nullptr;
    // Without a supplier, the presence of a video codec decides. A stream with only an audio codec
    // is then treated as audio and reports that codec.
    const bool isVideo = supplier ? supplier->kind == MediaTypes::VIDEO : metaData.videoCodec.has_value();
    _data->encodingType = (isVideo ? metaData.videoCodec : metaData.audioCodec).value_or("");
}

void StatsProvider::updateProgress(double positionS, double offsetS)
{
    if (!_isContainerValid)
        return;
    // A listener to the content-started report may release the provider, and the lines after it
    // still write to members.
    const auto self = runtime::shared(this);
    // Reported before the new position is stored, and only once for each start, since the exchange
    // clears the flag.
    if (std::exchange(_isContentStartPending, false))
        report(&IReporter::trackContentStarted);
    _data->currentStreamTime = positionS;
    _data->streamOffsetTime = offsetS;
    _data->uniqueViewingTime = runtime::toInt32(_uniqueTime.progress(positionS));
    setTimestamp();
}

void StatsProvider::addReporter(std::shared_ptr<IReporter> reporter)
{
    for (const auto type : REPORTER_EVENTS)
        reporter->addEventListener(type, relay());
    _reporters.push_back(std::move(reporter));
}

void StatsProvider::copyProfile()
{
    _data->embedPageUrl = _profile->embedPageUrl;
    _data->embedReferer = _profile->embedReferer;
    _data->siteId = _profile->siteID;
    _data->sessionID = _profile->sessionID;
    _data->prependVersionInfo = _profile->prependVersionInfo;

    // The news fields need both the news type and the news name; a news profile that was renamed
    // does not supply them.
    const auto news = std::dynamic_pointer_cast<JournalismStatsProfile>(_profile);
    if (news && news->name == StatsProfile::GRELL_LIVE_STATS) {
        _data->pageType = news->pageType;
        _data->edition = news->edition;
        _data->parentSection = news->parentSection;
        _data->uniqueID = news->uniqueID;
    }
}

void StatsProvider::copyConnection()
{
    if (const auto& item = _container->itemData) {
        _data->isLive = item->isLive;
        _data->liveRewindAvailable = item->isLiveRewind;
    }
    // Without a current supplier the earlier connection values remain; with a supplier but no
    // connection only the technology is cleared.
    if (const auto& supplier = _container->currentSupplierData) {
        _data->mediaKind = supplier->kind;
        _data->connectionKind = supplier->supplier;
        const auto& connection = supplier->currentSupplierConnection;
        _data->streamingTechnology = connection ? technologyOf(*connection) : "";
    }
}

void StatsProvider::setTimestamp()
{
    // Until content has started, the start time is zero and the timestamp is the plain uptime.
    if (_isContainerValid)
        _data->timestamp = runtime::uptimeMs() - _contentStartMs;
}

void StatsProvider::report(IReporter::Operation operation)
{
    if (_isContainerValid)
        forEachReporter(operation);
}

} // namespace playback
