/*
 * Drives a stats provider through plays, pauses, seeks, errors and resets on a virtual clock with
 * scripted HTTP answers, and checks which reports leave, when, and with which URL parameters. The
 * shared fixture listens to the provider: a sent report overwrites the last URL and adds a short
 * type name to the trace, and heartbeats also record their second. While the provider lives its
 * reports wait for one another, so tests let the clock settle before they read one that may still
 * be queued. The closing tests call the watched-time counter and the marker replacement directly,
 * without a provider.
 */
#include "playback/controllers/StreamMetaData.h"
#include "playback/errors/QuelmError.h"
#include "playback/fixtures/Media.h"
#include "playback/reporting/AbstractReporter.h"
#include "playback/reporting/StatsData.h"
#include "playback/reporting/StatsEvent.h"
#include "playback/reporting/StatsProfile.h"
#include "playback/reporting/StatsProviderFactory.h"
#include "playback/reporting/StatsUtils.h"
#include "playback/reporting/UniqueTime.h"
#include "runtime/base/Text.h"
#include "support/ScriptedHttp.h"
#include "support/TestDeployment.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace playback {
namespace {

using support::HttpAnswer;
using namespace testing;

constexpr auto PIXEL_URL = "http://stats.ordwyn.localhost/o.gif";

// Cuts out the text between name and the next '&' or '~', or the end of the url: "x0e=" in
// "x0e=12&xb=0" gives "12". The name must occur in the url, and its first occurrence counts, so
// callers pass the separators along with it.
std::string valueAfter(const std::string& url, const std::string& name)
{
    const auto start = url.find(name) + name.size();
    return url.substr(start, url.find_first_of("&~", start) - start);
}

struct PageStatistics : Test {
    PageStatistics()
    {
        http.answerPrefix(PIXEL_URL, {});
        useProfile(std::make_shared<StatsProfile>());
    }

    // Lets go of the previous provider and the listeners added to it, so a test that wants a
    // listener of its own has to add it after this call.
    void useProfile(std::shared_ptr<StatsProfile> profile)
    {
        provider = StatsProviderFactory::createStatsProvider(true, std::move(profile));
        provider->addEventListener(StatsEvent::REPORT_SENT, trace.listener([this](const StatsEvent& event) {
            lastUrl = event.data();
            const auto type = valueAfter(lastUrl, "~t~RS~");
            // Keeps what follows the last underscore: "emSt_End" becomes "End". Without an
            // underscore rfind gives npos, which wraps to 0 when 1 is added, and the whole type
            // stays.
            trace.add(type.substr(type.rfind('_') + 1));
            if (type == "R_DORVAK_A_Playing")
                playingAtS.push_back(runtime::uptimeMs() / 1000);
        }));
        provider->addEventListener(StatsEvent::IO_ERROR,
            trace.listener([this](const StatsEvent& event) { trace.add("failure after " + event.data()); }));
    }

    // The first heartbeat waits for progress, not for the start of the content, so it takes both
    // calls to set the timers going.
    void startContent()
    {
        provider->reportContentStarted();
        provider->updateProgress(0, 0);
    }

    void failCritically()
    {
        QuelmError error;
        error.severity = Severity::CRITICAL;
        provider->reportFatalError(error);
    }

    /// Those parameters of the last report.
    std::string last(std::initializer_list<std::string> names)
    {
        // Lets queued reports leave first, because lastUrl changes only when a report is sent.
        clock.settle();
        std::vector<std::string> values;
        for (const auto& name : names)
            values.push_back(name + "=" + valueAfter(lastUrl, "&" + name + "="));
        return runtime::join(values, " ");
    }

    support::VirtualTime clock;
    support::TestDeployment deployment;
    support::ScriptedHttp http;
    support::Trace trace;
    // Declared after the clock, the HTTP script and the trace, so it is destroyed before them.
    std::shared_ptr<IPageStatsProvider> provider;
    std::string lastUrl;
    std::vector<double> playingAtS;
};

TEST_F(PageStatistics, HeartbeatRunsFromTheFirstProgressUntilAStop)
{
    provider->reportContentStarted();
    clock.advance(1000s);
    provider->updateProgress(0, 0);
    clock.advance(200s);
    provider->reportMediaStopped();
    clock.advance(800s);

    // Beats come every 10 s for six beats after the first and every 60 s from then on. The stop at
    // 1200 cancels the one due at 1240. The exchange empties the list, so the second half sees its
    // own beats alone, starting again with the short steps.
    EXPECT_THAT(std::exchange(playingAtS, {}), ElementsAre(1000, 1010, 1020, 1030, 1040, 1050, 1060, 1120, 1180));
    EXPECT_TRUE(clock.idle());

    startContent();
    clock.advance(125s);
    EXPECT_THAT(playingAtS, ElementsAre(2000, 2010, 2020, 2030, 2040, 2050, 2060, 2120));
}

// The timer goes on ticking through a pause but sends nothing. The first pause lasts from 25 to 40
// and swallows the beats at 30 and 40, so the next is at 50. The long step begins once six short
// beats were really sent, at 80; the second pause, from 90 to 200, swallows 140 and 200, which
// leaves 260. The watched time is 25 + 50 + 60.5 = 135.5 s, reported as 135.
TEST_F(PageStatistics, APauseKeepsThePhaseOfTheHeartbeatAndStopsTheWatchingTime)
{
    const auto pauseFor = [&](runtime::Milliseconds span) {
        provider->reportPauseRequested();
        clock.advance(span);
        provider->reportResumeRequested();
    };
    startContent();
    clock.advance(25s);
    pauseFor(15s);
    clock.advance(50s);
    pauseFor(110s);
    clock.advance(60500ms);
    provider->reportMediaComplete();

    EXPECT_THAT(playingAtS, ElementsAre(0, 10, 20, 50, 60, 70, 80, 260));
    EXPECT_EQ(last({"xtp"}), "xtp=135");
}

TEST_F(PageStatistics, EveryEndingStopsTheTimers)
{
    // The lambdas look up the provider when they run, so each ending acts on the one created in
    // its own round.
    const std::function<void()> endings[] = {[&] { provider->reportMediaComplete(); }, [&] { failCritically(); },
        [&] { provider->reset(); }, [&] { provider->destroy(); }};
    for (const auto& ending : endings) {
        useProfile(std::make_shared<StatsProfile>());
        startContent();
        provider->reportMediaBuffering();
        clock.advance(70s);
        ending();
        clock.settle();
        EXPECT_TRUE(clock.idle());
    }
}

TEST_F(PageStatistics, CountsBufferingBytesAndTimesAcrossPlaylists)
{
    clock.advance(2s);
    provider->reportPlayAttempted();
    EXPECT_EQ(last({"xtlp", "xtmr"}), "xtlp=null xtmr=2000");

    provider->setBytesLoaded(500);
    provider->reportContentStarted();
    clock.advance(250ms);
    provider->reportPauseRequested();
    provider->updateProgress(1, 0);
    // The clock stands at 2250 here, yet xtmr still reads 2000. The report number 2 shows that the
    // calls since the Play made a single report.
    EXPECT_EQ(last({"x0e", "xtmr", "xbd"}), "x0e=2 xtmr=2000 xbd=500");

    provider->reportMediaBuffering();
    provider->reportMediaBuffering();
    clock.advance(3500ms);
    provider->reportMediaBufferingComplete();
    clock.advance(2s);
    provider->reportMediaComplete();
    // The second buffering call arrives while the first is still open and is not counted again.
    // The 3500 ms of buffering are cut to 3 whole seconds, and xtmr is the 7750 ms on the clock
    // less the first 2000.
    EXPECT_EQ(last({"xbc", "xba", "xtp", "xtmr"}), "xbc=1 xba=3 xtp=5 xtmr=5750");

    const auto live = fixtures::container({.live = true, .liveRewind = true});
    provider->reset();
    provider->newPlaylist(live, "g", "s");
    provider->reportNetConnectionAttempted();
    provider->setBytesLoaded(200);
    startContent();
    // The buffering count survives the reset and the new playlist. The bytes are a difference from
    // the amount reported before, 200 - 500 = -300, so they can be negative.
    EXPECT_EQ(last({"xbc", "xbd", "xcs", "xl", "xlr", "xta"}), "xbc=1 xbd=-300 xcs=1 xl=1 xlr=1 xta=5");
}

// The clock does not move here, so the total comes from the positions alone: 10 s up to the seek
// and 5.7 s after it make 15.7, cut to 15. The jump from 10 to 50 adds nothing.
TEST_F(PageStatistics, ASeekIsNotCountedAsWatched)
{
    startContent();
    provider->updateProgress(10, 0);
    provider->reportMediaSeeking();
    provider->updateProgress(50, 0);
    provider->updateProgress(55.7, 0);
    provider->reportMediaComplete();

    EXPECT_EQ(last({"xta"}), "xta=15");
}

TEST_F(PageStatistics, ANullContainerSilencesAllButErrorsWhichCarryNoRawMarker)
{
    provider->newPlaylist(nullptr, "g01", "S1");
    provider->reportPlayAttempted();
    startContent();
    provider->reportMediaComplete();
    failCritically();
    clock.settle();

    EXPECT_THAT(trace.take(), ElementsAre("Fatal", "Fail"));
    // A "{" would mean that a marker was left unfilled. The group and the "S1" given with the null
    // container must still reach the error reports.
    EXPECT_THAT(http.urls(), Each(AllOf(Not(HasSubstr("{")), HasSubstr("~i~RS~g01~"), HasSubstr("x0s=S1&"))));

    // The silence lasts until a reset, after which a Play is reported again.
    provider->reset();
    provider->reportPlayAttempted();
    EXPECT_THAT(trace.take(), ElementsAre("Play"));
}

TEST_F(PageStatistics, TheBaseFieldsAreThoseOfTheLastPlayAndAnIdentHasNoIdentifiers)
{
    provider->setMediaContainer(fixtures::container({.kind = "ident", .group = "g01"}));
    provider->reportPlayAttempted();
    provider->reportSeekRequested();
    EXPECT_EQ(last({"xvp", "xmt"}), "xvp=0 xmt=0");

    provider->setMediaContainer(
        fixtures::container({.kind = "audio", .group = "g02", .suppliers = {{.name = "a", .kind = "audio"}}}));
    // A seek after the change of container shows the split: xvp and xmt already follow the new
    // item, while the fields between "~" keep the values of the last Play until the next one.
    provider->reportSeekRequested();
    EXPECT_EQ(last({"xvp", "xmt"}), "xvp=p01 xmt=e");
    EXPECT_THAT(lastUrl, HasSubstr("~i~RS~0~RS~p~RS~0~RS~a~RS~0~"));

    provider->reportPlayAttempted();
    EXPECT_THAT(lastUrl, HasSubstr("~i~RS~g02~RS~p~RS~0~RS~a~RS~a~"));
}

TEST_F(PageStatistics, MetaDataNeedsNoContainerAndNoSupplier)
{
    StreamMetaData metaData;
    metaData.audioCodec = "mp3";
    provider->updateMetaData(metaData);
    provider->reportSeekRequested();
    EXPECT_EQ(last({"xfo", "xb", "xtd"}), "xfo=mp3 xb=0 xtd=-1");

    const auto item = fixtures::containerOn({{"akamai"}});
    provider->setMediaContainer(item);
    // The provider still holds the container when it is emptied, so new metadata must not rely on
    // its suppliers. With both codecs set, the video codec wins.
    item->destroy();
    metaData.videoCodec = "h264";
    provider->updateMetaData(metaData);
    provider->reportNetConnectionAttempted();
    EXPECT_EQ(last({"xfo"}), "xfo=h264");
}

TEST_F(PageStatistics, ReportsGoOutInOrderAndOneAtATimeThroughFailures)
{
    // One answer for each of the eight expected requests: six seeks and the two Plays made by the
    // listener below. A ninth request would find the deque empty.
    std::deque<HttpAnswer> answers{{.delay = 1s}, {.status = 500, .delay = 1s}, HttpAnswer::unreachable(),
        HttpAnswer::silence(), {.delay = 1s}, {.status = 404, .delay = 1s}, {}, {}};
    std::vector<std::string> order;
    http.respond(PIXEL_URL, [&](const runtime::HttpRequest& request) {
        order.push_back(valueAfter(request.url, "x0e="));
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    });
    // A report made while a failure is announced must not overtake those that wait.
    provider->addEventListener(StatsEvent::IO_ERROR, trace.listener([&] { provider->reportPlayAttempted(); }));

    for (int count = 0; count < 6; ++count)
        provider->reportSeekRequested();
    // Twenty seconds are enough for the silent answer to be given up, so the reports behind it get
    // their turn.
    for (int step = 0; step < 200; ++step) {
        ASSERT_LE(http.pending(), 1u);
        clock.advance(100ms);
    }

    EXPECT_THAT(order, ElementsAre("1", "2", "3", "4", "5", "6", "7", "8"));
    // Reports 3 and 4 fail straight after 2 and bring no further announcement; report 6, which
    // fails after 5 got through, does.
    EXPECT_THAT(trace.lines(),
        ElementsAre("Scrub", "Scrub", "failure after 1", "Scrub", "Scrub", "Scrub", "Scrub", "failure after 2", "Play",
            "Play"));
}

TEST_F(PageStatistics, AFullQueueDropsItsOldestReports)
{
    for (std::size_t count = 0; count < AbstractReporter::MAX_QUEUED_REPORTS + 11; ++count)
        provider->reportSeekRequested();
    clock.settle();

    // The first report leaves at once and does not take up room in the queue. Of the
    // MAX_QUEUED_REPORTS + 10 that follow, the ten oldest, numbers 2 to 11, are dropped, so the
    // second request carries number 12.
    ASSERT_EQ(http.urls().size(), AbstractReporter::MAX_QUEUED_REPORTS + 1);
    EXPECT_EQ(valueAfter(http.urls()[1], "x0e="), "12");
}

// The end of a playlist ends the app, and the provider with it: the reports of that end must still leave.
TEST_F(PageStatistics, ADestroyedProviderLetsItsReportsLeave)
{
    http.answerPrefix(PIXEL_URL, {.delay = 1s});
    startContent();
    provider->reportMediaComplete();
    provider->destroy();

    EXPECT_THAT(http.urls(), ElementsAre(HasSubstr("~RS~R_DORVAK_A_Playing~RS~"), HasSubstr("~RS~emSt_End~RS~")));
    // On destruction the queued End no longer waits for the answer to Playing, hence two open
    // requests. Its departure is not announced to the listeners, so the trace holds Playing alone.
    EXPECT_EQ(http.pending(), 2u);
    clock.advance(1s);
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_THAT(trace.lines(), ElementsAre("Playing"));
}

TEST_F(PageStatistics, TheNewsReporterStartsOncePerItemAndFollowsItsProfile)
{
    const auto profile = std::make_shared<JournalismStatsProfile>();
    useProfile(profile);
    profile->edition = "World";
    profile->setCustomNuvexURL("http://custom.example/p");
    // The profile was changed after the provider had received it; this call makes the provider
    // take up the new values.
    provider->updatedProfile();

    startContent();
    provider->reportMediaStopped();
    startContent();
    provider->reportMediaComplete();
    startContent();
    clock.settle();

    // Three starts give two reports: a stop does not end the item, so the start after it is not
    // counted, while completion does.
    EXPECT_EQ(trace.count("Started"), 2);
    EXPECT_THAT(http.urls(), Each(StartsWith("http://custom.example/p?~RS~")));
    EXPECT_THAT(http.urls()[0], HasSubstr("~a~RS~World~"));
}

TEST_F(PageStatistics, AListenerMayDestroyTheProviderInsideItsEvent)
{
    const std::function<void()> moments[] = {[&] { startContent(); }, [&] { failCritically(); }};
    for (const bool isNews : {false, true}) {
        for (const auto& moment : moments) {
            useProfile(isNews ? std::make_shared<JournalismStatsProfile>() : std::make_shared<StatsProfile>());
            const auto item = fixtures::container({});
            provider->setMediaContainer(item);
            // Drops the fixture's reference while the provider is still dispatching the event. The
            // one trace line is the report that set this off: whatever would have followed, such
            // as the second report of a critical error, must not come, and the media item is torn
            // down as well.
            provider->addEventListener(StatsEvent::REPORT_SENT, trace.listener([&] { runtime::release(provider); }));

            moment();
            clock.advance(100s);

            EXPECT_THAT(trace.take(), SizeIs(1));
            EXPECT_EQ(item->itemData, nullptr);
            EXPECT_TRUE(clock.idle());
        }
    }
}

TEST_F(PageStatistics, ADisabledProviderSendsNothing)
{
    // A disabled provider is still an object that takes every call below. It lacks the fixture's
    // listeners, so the requests are checked instead of the trace.
    provider = StatsProviderFactory::createStatsProvider(false, std::make_shared<StatsProfile>());
    provider->reportPlayAttempted();
    startContent();
    failCritically();
    clock.advance(100s);

    EXPECT_THAT(http.urls(), IsEmpty());
    EXPECT_EQ(provider->statsProfile(), nullptr);
}

// Overlaps count once and the order does not matter. In the last case 0-10 and 90-100 give 10 each
// and 5-8 lies inside the first, which makes 20.
TEST(UniqueTime, IsTheUnionOfWhatWasWatched)
{
    const std::pair<std::vector<std::pair<int, int>>, double> cases[] = {
        {{{0, 100}, {40, 110}}, 110},
        {{{50, 100}, {0, 100}}, 100},
        {{{20, 30}, {50, 60}, {0, 70}}, 70},
        {{{0, 10}, {90, 100}, {5, 8}}, 20},
    };
    for (const auto& [stretches, total] : cases) {
        UniqueTime time;
        for (const auto& [from, to] : stretches) {
            // Ends the running stretch, so the jump to the next one is not taken as watched. The
            // NaN that follows must leave the total untouched.
            time.stop();
            time.progress(runtime::NaN);
            for (int position = from; position <= to; ++position)
                time.progress(position);
        }
        EXPECT_EQ(time.totalTime(), total);
    }
}

TEST(StatsUtils, FillsMarkers)
{
    support::VirtualTime clock;
    // The two draws lie near the ends of the range and give 10 and 100, one for each call that
    // replaces {randomNumber}.
    clock.setRandom({0, 0.999});
    StatsData data{.embedReferer = "undefined", .prependVersionInfo = "1.2"};

    // A referer of "undefined" becomes 0, the given version is put before the built-in one, and an
    // unknown marker stays as it is.
    EXPECT_EQ(StatsUtils::replaceDynamicReportingMarkers("{randomNumber} {referer} {xv1} {xab}", data),
        "10 0 1.2-2.10.2-SNAPSHOT.1652218-OrdwynMediaPlayback {xab}");
    EXPECT_EQ(StatsUtils::replaceDynamicReportingMarkers("{randomNumber}", data), "100");
    EXPECT_EQ(StatsUtils::getDeviceType("AND 1,0"), "Android");
    EXPECT_EQ(StatsUtils::getDeviceType("IOS 1,0"), "Unknown");
}

} // namespace
} // namespace playback
