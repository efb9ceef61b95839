/*
 * Counts viewing and buffering time and reports the stages of playback. The track methods set the
 * timers before they call report, since a listener may stop or destroy the reporter from inside
 * it. report puts the page type and the template of the stage into the base template, fills in the
 * shared data and queues the result. Between those reports the heartbeat adds playing reports of
 * its own.
 */
#include "playback/reporting/OrdwynNuvexReporter.h"

#include "playback/errors/QuelmError.h"
#include "playback/model/MediaFormats.h"
#include "playback/reporting/Heartbeat.h"
#include "playback/reporting/StatsData.h"
#include "playback/reporting/StatsDataTemplate.h"
#include "playback/reporting/StatsFields.h"
#include "playback/reporting/StatsUtils.h"

namespace playback {

using runtime::Timer;
using Field = StatsExtendedFields;

namespace {

// A kind that is neither video nor audio gives an empty value, so the field is filled in all the
// same.
std::string_view getAudienceType(std::string_view kind)
{
    if (kind == MediaTypes::VIDEO)
        return "v";
    return kind == MediaTypes::AUDIO ? "a" : "";
}

} // namespace

void OrdwynNuvexReporter::onCreated()
{
    AbstractReporter::onCreated();
    _heartbeat = runtime::make<Heartbeat>(runtime::Listener(this, &OrdwynNuvexReporter::trackPlaying));
    _bufferingTimer = runtime::make<Timer>(DEFAULT_BUFFERING_TIMER_INTERVAL);
    // Each tick adds one whole second, and a part of a second before a stop is not counted: 3.7
    // seconds of buffering add 3.
    _bufferingTimer->addEventListener(Timer::TIMER, {this, [this] { ++data().totalBufferingTime; }});
    _totalTimeTimer = runtime::make<Timer>(DEFAULT_PLAY_TIMER_INTERVAL);
    _totalTimeTimer->addEventListener(Timer::TIMER, {this, [this] { ++data().elapsedPlaylistTime; }});
}

void OrdwynNuvexReporter::initialise(std::shared_ptr<StatsDataTemplate> templates, std::shared_ptr<StatsData> data)
{
    AbstractReporter::initialise(std::move(templates), std::move(data));
    _bufferingTimer->stop();
    _totalTimeTimer->stop();
}

void OrdwynNuvexReporter::clearTimers()
{
    _totalTimeTimer->stop();
    _bufferingTimer->stop();
    _heartbeat->clear();
}

void OrdwynNuvexReporter::trackBufferingCompleteEvent()
{
    _isBuffering = false;
    _bufferingTimer->stop();
}

void OrdwynNuvexReporter::trackBufferingEvent()
{
    // Repeated events during one spell of buffering count once. Buffering, buffering, complete,
    // buffering makes two events, and the timer starts twice.
    if (std::exchange(_isBuffering, true))
        return;
    _bufferingTimer->start();
    ++data().totalBufferingEvents;
}

void OrdwynNuvexReporter::trackContentStarted()
{
    _totalTimeTimer->start();
    _heartbeat->start();
    // The first playing report goes out at once; the heartbeat brings the next one only after 10
    // seconds.
    trackPlaying();
    data().connectionSuccess = true;
}

void OrdwynNuvexReporter::trackFatalError(const QuelmError& error)
{
    // A lesser error leaves the timers running and sends nothing.
    if (error.severity != Severity::CRITICAL)
        return;
    clearTimers();
    // Has to come before the reports, which take the error fields from the shared data. One
    // critical error makes two reports, each with its own page type and template.
    updateErrorData(error);
    report(StatsPageTypes::PAGETYPE_FAIL, templates().failTemplate);
    report(StatsPageTypes::PAGETYPE_LEGACY_FAIL, templates().legacyFailTemplate);
}

void OrdwynNuvexReporter::trackMediaComplete()
{
    clearTimers();
    report(StatsPageTypes::PAGETYPE_COMPLETE, templates().completeTemplate);
}

void OrdwynNuvexReporter::trackNetConnectionAttempted()
{
    fixBase();
    // The counter and the time are set before the report, so that it includes this attempt.
    ++data().connectionCount;
    data().mediaConnectionTime = runtime::uptimeMs();
    report(StatsPageTypes::PAGETYPE_OPEN, templates().openTemplate);
}

void OrdwynNuvexReporter::trackPause()
{
    _totalTimeTimer->stop();
    // Pausing keeps the count of opening pulses, where clearTimers would give the next start a new
    // opening phase.
    _heartbeat->pause();
    report(StatsPageTypes::PAGETYPE_PAUSED, templates().pauseTemplate);
}

void OrdwynNuvexReporter::trackPlay()
{
    fixBase();
    report(StatsPageTypes::PAGETYPE_PLAY, templates().playTemplate);
}

void OrdwynNuvexReporter::trackResume()
{
    _totalTimeTimer->start();
    _heartbeat->resume();
    report(StatsPageTypes::PAGETYPE_RESUME, templates().resumeTemplate);
}

void OrdwynNuvexReporter::trackSeek()
{
    report(StatsPageTypes::PAGETYPE_SEEK, templates().seekTemplate);
}

void OrdwynNuvexReporter::trackPlaying()
{
    // The exchange returns the old total and stores the present one. With 500 bytes at the last
    // playing report and 800 now, the delta is 300 and 800 is kept for next time. The first report
    // counts from zero.
    data().bytesDelta = data().bytesLoaded - std::exchange(_bytesAtLastPlayingReport, data().bytesLoaded);
    report(StatsPageTypes::PAGETYPE_PLAYING, templates().playingTemplate);
}

void OrdwynNuvexReporter::updateErrorData(const QuelmError& error)
{
    data().errorCode = std::to_string(error.code);
    data().errorString = error.description;
    data().errorSeverity = error.severity;
    data().errorCategory = error.responsibility;
}

void OrdwynNuvexReporter::fixBase()
{
    prepareBase();
    // From here on report leaves the base template alone, so the page, item and audience values
    // stay those of this attempt until the next play or connection attempt, even if the data
    // changes in between.
    _isBaseFixed = true;
}

void OrdwynNuvexReporter::prepareBase()
{
    auto& base = templates().baseTemplate;
    // The base is a reference into the shared templates. It starts from the default each time,
    // because filling it in replaces the markers and a second pass would find none.
    base = DefaultStatsTemplates::DEFAULT_BASE_TEMPLATE;
    base = StatsUtils::addDataToTemplate(base, Field::EMBED_URL, data().embedPageUrl);
    base = StatsUtils::addDataToTemplate(base, Field::EMBED_REFERRER, data().embedReferer);
    base = StatsUtils::addDataToTemplate(
        base, Field::ASSET_IDENTIFIER, StatsUtils::reportedIdentifier(data(), data().groupId));
    base = StatsUtils::addDataToTemplate(base, Field::AUDIENCE_TYPE, getAudienceType(data().mediaKind));
}

void OrdwynNuvexReporter::report(std::string_view pageType, std::string_view extendedTemplate)
{
    if (!_isBaseFixed)
        prepareBase();
    // Raised before the data is read, so the count includes this report.
    ++data().eventCounter;
    auto fields = StatsUtils::addDataToTemplate(templates().baseTemplate, Field::PAGE_TYPE, pageType);
    // The extended template is itself a run of fields with markers. Encoding it would spoil its
    // separators and braces, and it has to be in place before the last step fills the markers.
    fields = StatsUtils::addDataToTemplate(fields, Field::EXTENDED_TEMPLATE, extendedTemplate, /*noEncode=*/true);
    sendReport(StatsUtils::replaceDynamicReportingMarkers(fields, data(), /*staticVersion=*/true));
}

} // namespace playback
