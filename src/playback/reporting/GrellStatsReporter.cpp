/*
 * Turns six moments of playback into reports that differ in their event name. Each track method
 * passes its name to report, which fills the template and hands the text to the queue of the base
 * class. A flag lets the start of content through once, until the completion of the item clears
 * it.
 */
#include "playback/reporting/GrellStatsReporter.h"

#include "playback/reporting/StatsData.h"
#include "playback/reporting/StatsDataTemplate.h"
#include "playback/reporting/StatsFields.h"
#include "playback/reporting/StatsUtils.h"

namespace playback {

void GrellStatsReporter::initialise(std::shared_ptr<StatsDataTemplate> templates, std::shared_ptr<StatsData> data)
{
    // Has to come before the next line, which moves the pointer away.
    templates->grellTemplate = DefaultStatsTemplates::DEFAULT_GRELL_TEMPLATE;
    AbstractReporter::initialise(std::move(templates), std::move(data));
}

void GrellStatsReporter::trackContentStarted()
{
    if (!std::exchange(_playlistHasStarted, true))
        report(StatsPageTypes::GRELL_STARTED);
}

void GrellStatsReporter::trackFullscreen()
{
    report(StatsPageTypes::GRELL_FULLSCREEN);
}

void GrellStatsReporter::trackMediaComplete()
{
    _playlistHasStarted = false;
    report(StatsPageTypes::GRELL_MEDIA_COMPLETE);
}

void GrellStatsReporter::trackMediaPlayerLoaded()
{
    report(StatsPageTypes::GRELL_LOAD);
}

void GrellStatsReporter::trackPlay()
{
    report(StatsPageTypes::GRELL_PLAY);
}

void GrellStatsReporter::trackPlaylistComplete()
{
    report(StatsPageTypes::GRELL_PLAYLIST_COMPLETE);
}

void GrellStatsReporter::report(std::string_view eventName)
{
    auto fields = StatsUtils::addDataToTemplate(templates().grellTemplate, StatsExtendedFields::EVENT_TYPE, eventName);
    fields = StatsUtils::addDataToTemplate(fields, StatsExtendedFields::QUERY_STRING, data().queryString);
    // The markers are filled now, so a report that waits in the queue keeps the values of this
    // moment.
    sendReport(StatsUtils::replaceDynamicReportingMarkers(fields, data()));
}

} // namespace playback
