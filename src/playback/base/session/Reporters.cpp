/*
 * Keeps page statistics and analytics in step with the options of the current session, and turns
 * the provider's reports into player events. configure decides whether the provider can stay,
 * refills the profile that the two share, and then tells the provider. destroy falls back to a
 * silent provider without a profile, which makes the next configure build a new one.
 */
#include "playback/base/session/Reporters.h"

#include "playback/base/DorvakBaseEvents.h"
#include "playback/base/WyvelReporter.h"
#include "playback/errors/DorvakBaseErrorLookup.h"
#include "playback/errors/ErrorCodes.h"
#include "playback/model/PlaylistOptions.h"
#include "playback/reporting/StatsEvent.h"
#include "playback/reporting/StatsProfile.h"
#include "playback/reporting/StatsProviderFactory.h"
#include "runtime/base/Text.h"
#include "runtime/display/DisplayObject.h"

namespace playback {

namespace {

// A setting counts as absent both when it is empty and when it holds the marker for unset, so
// neither is taken as a custom address or selects the journalism profile.
bool isGiven(std::string_view setting)
{
    return !setting.empty() && setting != PlaylistOptions::UNSET_STATS_VALUE;
}

std::shared_ptr<IPageStatsProvider> makeSilentPageStats()
{
    return StatsProviderFactory::createStatsProvider(false, nullptr);
}

std::shared_ptr<StatsProfile> makeProfile(const PlaylistOptions& options)
{
    // Both settings are needed: a page type without an edition still gives the plain profile.
    if (isGiven(options.pageType) && isGiven(options.edition))
        return std::make_shared<JournalismStatsProfile>();
    return std::make_shared<StatsProfile>();
}

void fillProfile(StatsProfile& profile, const PlaylistOptions& options)
{
    profile.embedPageUrl = options.embedPageURL;
    profile.siteID = options.siteID;
    profile.sessionID = options.sessionID;
    profile.prependVersionInfo = options.prependVersionInfo;
    if (isGiven(options.customNuvexURL))
        profile.setCustomNuvexURL(options.customNuvexURL);

    if (auto* news = dynamic_cast<JournalismStatsProfile*>(&profile)) {
        news->pageType = options.pageType;
        news->edition = options.edition;
        news->parentSection = runtime::numberText(options.parentSection);
        news->uniqueID = runtime::numberText(options.uniqueId);
    }
}

} // namespace

Reporters::Reporters(std::weak_ptr<runtime::DisplayObject> player)
    : _player(std::move(player))
    , _pageStats(makeSilentPageStats())
{
}

void Reporters::configure(const PlaylistOptions& options)
{
    _pageStats->reset();
    // With the same site and the same switch the provider is kept, so a new session ID alone only
    // refills the profile below. After destroy the profile is null, which forces a replacement.
    if (!_profile || options.enableStatsReporting != _pageStatsEnabled || options.siteID != _profile->siteID)
        replacePageStats(options);
    configureAnalytics(options);
    fillProfile(*_profile, options);
    _pageStats->updatedProfile();
}

void Reporters::destroy()
{
    _pageStatsEvents.removeAllListeners();
    // The silent provider is in place before the old one is destroyed, so a call to pageStats from
    // inside that destroy gets the silent one.
    std::exchange(_pageStats, makeSilentPageStats())->destroy();
    _profile = nullptr;
    runtime::release(_analytics);
}

void Reporters::replacePageStats(const PlaylistOptions& options)
{
    _pageStatsEvents.removeAllListeners();
    _pageStats->destroy();

    _pageStatsEnabled = options.enableStatsReporting;
    _profile = makeProfile(options);
    // Filled before the provider is created, which thus has this session's values from the start.
    fillProfile(*_profile, options);
    _pageStats = StatsProviderFactory::createStatsProvider(_pageStatsEnabled, _profile);
    _pageStatsEvents = core::EventHandler(_pageStats);
    _pageStatsEvents.add(StatsEvent::REPORT_SENT, {this, &Reporters::onReportSent});
    _pageStatsEvents.add(StatsEvent::IO_ERROR, {this, &Reporters::onReportFailed});
}

void Reporters::configureAnalytics(const PlaylistOptions& options)
{
    if (!options.enableWyvelReporting)
        runtime::release(_analytics);
    else if (_analytics)
        _analytics->setStatsData(options);
    else
        _analytics = runtime::make<WyvelReporter>(_player, options);
}

void Reporters::onReportSent(const StatsEvent& report) const
{
    if (const auto player = _player.lock())
        player->dispatchEvent(DorvakBaseStatsEvent(DorvakBaseStatsEvent::REPORT_SENT, report.data()));
}

// Unlike every other error, this one is not reported to the statistics: they are what has failed.
void Reporters::onReportFailed(const StatsEvent& failure) const
{
    const auto error = DorvakBaseErrorLookup::getErrorByCode(ErrorCodes::error_3026).clone();
    // The number goes into the clone, not into the object that the lookup hands out.
    error->description = runtime::replaceFirst(error->description, "{NUM}", failure.data());
    if (const auto player = _player.lock())
        player->dispatchEvent(DorvakBaseErrorEvent(error));
}

} // namespace playback
