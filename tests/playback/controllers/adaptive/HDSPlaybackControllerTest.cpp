/*
 * Drives the adaptive controller through a scripted stream on a virtual clock and checks the
 * traced lines, the progress records and the buffer time set on the stream. begin() serves a
 * programme and plays it with a fresh controller; start() also runs the first half second and
 * drops its lines. Tests then mix controller calls with events forced on the stream, such as a
 * lost fragment or a time code, and read the outcome through after(). DvrController is the same
 * fixture under a second name, for programmes with a live window.
 */
#include "playback/controllers/adaptive/AdaptiveOwner.h"
#include "support/ScriptedAdaptive.h"
#include "support/ScriptedPage.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace playback;
using namespace testing;
using runtime::MediaError;
using support::AdaptiveProgramme;

namespace {

using Lines = std::vector<std::string>;

class HdsController : public Test {
protected:
    void begin(const AdaptiveProgramme& programme, double offsetS = 0)
    {
        cdn.serve(programme);
        // The old story and progress go before play(), whose first lines already belong to the new
        // one. The owner's metadata and info are not reset here, so they may still stem from an
        // earlier play.
        owner.trace.take();
        owner.progress = nullptr;
        owner.progressCount = 0;
        owner.play("http://cdn.example/index.f4m", programme.live, offsetS);
    }

    /// Plays for a moment, and forgets the story so far.
    void start(const AdaptiveProgramme& programme = {})
    {
        begin(programme);
        after(500ms);
    }

    Lines after(runtime::Milliseconds span)
    {
        clock.advance(span);
        return owner.trace.take();
    }

    // Leaves the time codes to the test, which can send its own "onFI" messages or none.
    static AdaptiveProgramme dvrWithoutTimeCodes(double window = 600)
    {
        auto programme = AdaptiveProgramme::dvr(window);
        programme.sendsTimeCodes = false;
        return programme;
    }

    AbstractHDSPlaybackController& controller() const { return owner.adaptive(); }
    support::ScriptedAdaptiveStream& stream() const { return cdn.stream(); }
    double bufferTime() const { return stream().settings().bufferTime; }

    support::VirtualTime clock;
    support::ScriptedAdaptive cdn;
    fixtures::AdaptiveOwner owner;
};

using DvrController = HdsController;

TEST_F(HdsController, PlaysFromItsStartToItsEnd)
{
    owner.firstRung = 1;
    owner.throttlingState = "throttle";
    begin(AdaptiveProgramme::onDemand(5));
    // A second call while the first is under way is ignored: "connectionAttempted" appears once
    // below.
    controller().playSupplierConnection(std::make_shared<SupplierConnection>());

    EXPECT_THAT(after(2400ms),
        ElementsAre("connectionAttempted", "items", "element", "connect_success", "metaData", "mediaStarted"));
    // Reports come every 250 ms from the start of the media. With a start at 150 ms, the ninth
    // falls on 150 + 9 * 250 = 2400 ms, at position 2.25.
    EXPECT_EQ(owner.progressCount, 9);
    EXPECT_NEAR(owner.timeS(), 2.25, 0.06);
    EXPECT_EQ(owner.progress->currentDuration, 5);
    EXPECT_TRUE(stream().settings().throttled);
    // The 800 kbit/s of rung 1 are 100000 bytes per second.
    EXPECT_EQ(runtime::describe(owner.info),
        "{droppedFrames: 0, bufferLength: 3.05, averageBufferLength: 3.05, videoBufferLength: 3.05, "
        "audioBufferLength: 3.05, currentBytesPerSecond: 100000, currentFPS: 25}");
    const auto& metaData = *owner.metaData;
    EXPECT_THAT(std::tie(metaData.bitrate, metaData.width, metaData.duration, metaData.videoCodec, metaData.cdn,
                    metaData.transferFormat),
        FieldsAre(800, 960, 5, "h264", "akamai_hds", "HDS"));

    EXPECT_THAT(after(3s), ElementsAre("mediaComplete", "stopped"));
    owner.progressCount = 0;
    owner.info = {};
    // After the end, neither progress nor stream info may be sent any more.
    after(5s);
    EXPECT_EQ(owner.progressCount, 0);
    EXPECT_TRUE(owner.info.isAbsent());
}

TEST_F(HdsController, MakesItsOwnMetadataAndTellsNoSizeForSoundAlone)
{
    // With a single rung there is nothing to choose from, and no "items" line is expected.
    begin({.items = {{96}}, .sendsMetadata = false});
    EXPECT_THAT(
        after(1s), ElementsAre("connectionAttempted", "element", "connect_success", "metaData", "mediaStarted"));
    EXPECT_TRUE(std::isnan(owner.metaData->height));

    start({.sendsMetadata = false});
    EXPECT_EQ(owner.metaData->height, 360);
}

TEST_F(HdsController, StartsOnceFromAnyOffsetAndTellsNoPositionBefore)
{
    // The scripted window ends at 10:10:00, and its first time code reads 10:09:49.
    constexpr double TEN_O_CLOCK = support::VirtualTime::START_EPOCH_MS / 1000 - 2 * 3600;
    const struct {
        const char* name;
        AdaptiveProgramme programme;
        double offsetS;
        runtime::Milliseconds startsAt;
        std::vector<double> seeks;
    } cases[] = {
        {"on demand", {}, 30, 250ms, {30}},
        {"on demand, beyond the end", {}, 90, 150ms, {}},
        {"in the window", AdaptiveProgramme::dvr(), 300, 1250ms, {300}},
        {"an instant", AdaptiveProgramme::dvr(), TEN_O_CLOCK + 289, 1250ms, {300}},
        {"an instant before the window", AdaptiveProgramme::dvr(), TEN_O_CLOCK - 3600, 1250ms, {60}},
        {"an instant to come", AdaptiveProgramme::dvr(), TEN_O_CLOCK + 3600, 1150ms, {}},
        {"no time codes", dvrWithoutTimeCodes(), 300, 4250ms, {300}},
        {"an instant without time codes", dvrWithoutTimeCodes(), TEN_O_CLOCK, 4150ms, {}},
        {"a window too short to seek in", AdaptiveProgramme::dvr(50), 10, 4150ms, {}},
        {"no window", AdaptiveProgramme::liveWithoutDvr(), 30, 4150ms, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        begin(each.programme, each.offsetS);
        // Stopping 1 ms short and then stepping over it pins the start to the exact millisecond.
        clock.advance(each.startsAt - 1ms);
        EXPECT_FALSE(owner.heard("mediaStarted"));
        EXPECT_EQ(owner.progressCount, 0);
        clock.advance(1ms);
        EXPECT_TRUE(owner.heard("mediaStarted"));

        clock.advance(10s);
        EXPECT_EQ(owner.trace.count("mediaStarted"), 1);
        // The seek to the starting offset reaches the stream but must not be reported as a seek of
        // the user's.
        EXPECT_THAT(owner.trace.lines(), Not(Contains(AnyOf(StartsWith("seek "), "seekNotify", "notLive"))));
        EXPECT_EQ(stream().seeks(), each.seeks);
        EXPECT_GT(owner.progressCount, 0);
    }
}

TEST_F(DvrController, ATimeCodeBeforeTheFirstPictureStillGivesOneStart)
{
    // One offset is a position and the other an instant, since they are resolved in different
    // ways.
    for (const double offsetS : {300.0, 2e9}) {
        begin(dvrWithoutTimeCodes(), offsetS);
        // 100 ms is still before the first picture, which comes at 150 ms at the earliest.
        after(100ms);
        stream().send("onFI", runtime::Value::record({{"tc", "00:00:01:00"}}));
        EXPECT_THAT(after(10s), ElementsAre("metaData", "mediaStarted")) << offsetS;
    }
}

TEST_F(DvrController, FindsAnInstantFromBeforeMidnight)
{
    constexpr double MIDNIGHT = support::VirtualTime::START_EPOCH_MS / 1000 - 12 * 3600;
    begin(dvrWithoutTimeCodes(), MIDNIGHT - 120);
    after(1s);
    // The live point, position 600, now reads 00:03 while the wanted instant is 23:58 of the day
    // before. They are 300 s apart across midnight, hence position 300; taken within one day, the
    // instant would seem to lie far ahead.
    stream().send("onFI", runtime::Value::record({{"tc", "00:03:00:00"}}));
    EXPECT_THAT(after(1s), Contains("mediaStarted"));
    EXPECT_THAT(stream().seeks(), ElementsAre(300));
}

TEST_F(HdsController, ReportsProgressOnlyWhileItPlays)
{
    start();
    controller().seekTo(20);
    EXPECT_THAT(after(400ms), ElementsAre("seek 20", "bufferEmpty", "seekNotify", "bufferFull"));
    EXPECT_NEAR(owner.timeS(), 20.25, 0.06);

    controller().pause();
    // A negative target is moved to 0 rather than refused.
    controller().seekTo(-5);
    owner.progressCount = 0;
    EXPECT_THAT(after(1s), ElementsAre("paused", "seek 0", "bufferFull", "seekNotify"));
    EXPECT_EQ(owner.progressCount, 0);

    controller().resume();
    controller().setVolume(0.5);
    EXPECT_THAT(after(1s), ElementsAre("resumed", "volumeChange 0.5"));
    // One second at a report every 250 ms.
    EXPECT_EQ(owner.progressCount, 4);
}

TEST_F(HdsController, ASeekMadeAsAnotherEndsIsReportedToo)
{
    start();
    controller().pause();
    controller().seekTo(20);
    owner.onHeard = [&](std::string_view line) {
        // The count lets only the first seek's "bufferFull" start another; without it the second
        // one would do so again. One "seekNotify" then closes both seeks.
        if (line == "bufferFull" && stream().seeks().size() == 1)
            controller().seekTo(40);
    };
    EXPECT_THAT(after(1s), ElementsAre("paused", "seek 20", "bufferFull", "seek 40", "bufferFull", "seekNotify"));
}

TEST_F(HdsController, WarningsLeaveItPlayingAndFailuresDoNot)
{
    start();
    // A target beyond the end, no number at all, a live point in a programme without one and a
    // rung index out of range are each refused with an error, and the stream runs on.
    controller().seekTo(61);
    controller().seekTo(runtime::NaN);
    controller().snapToLive();
    controller().setMaxAllowedBitrateIndex(3);
    EXPECT_THAT(
        after(1s), ElementsAre("seekFailed", "error 4003", "seekFailed", "error 4003", "error 2008", "error 4036"));
    EXPECT_TRUE(stream().running());

    controller().stop();
    EXPECT_THAT(after(1s), ElementsAre("stopped"));
    EXPECT_TRUE(stream().closed());
    EXPECT_TRUE(clock.idle());

    // A stopped controller cannot be used again: such calls bring errors and start nothing.
    controller().pause();
    controller().resume();
    controller().stop();
    controller().playSupplierConnection(std::make_shared<SupplierConnection>());
    EXPECT_THAT(after(1s), ElementsAre("error 4001", "error 4002", "error 4034"));
    EXPECT_TRUE(std::isnan(controller().volume()));
}

TEST_F(HdsController, NamesWhyItCouldNotStart)
{
    for (const auto& [error, line] :
        {std::pair{MediaError::Io, "error 4010"}, {MediaError::HttpClientError, "error 4015"},
            {MediaError::ManifestInvalid, "error 4032"}, {MediaError(99), "error 4033"}}) {
        begin(AdaptiveProgramme::failing(error));
        EXPECT_THAT(after(60s), ElementsAre("connectionAttempted", line));
    }

    owner.play("http://cdn.example/file.mp4", false);
    // The limit is exactly 35 s: nothing at 34.999 s, the error 1 ms later.
    EXPECT_THAT(after(34'999ms), ElementsAre("connectionAttempted"));
    EXPECT_THAT(after(1ms), ElementsAre("error 4007"));
}

TEST_F(HdsController, ALostFragmentWarnsAndThenFailsWithoutAStop)
{
    start();
    stream().loseFragment();
    EXPECT_THAT(after(10s), ElementsAre("error 4040", "error 4025"));
}

TEST_F(HdsController, TheBufferIsLargeOnlyOnceTheBitrateHasSettled)
{
    start(AdaptiveProgramme::onDemand(600));
    // With the half second from start() this is 19.5 s, just too early for the bitrate to count as
    // settled; one second later it does.
    after(19s);
    EXPECT_EQ(bufferTime(), 4);
    after(1s);
    EXPECT_EQ(bufferTime(), 20);

    controller().setMaxAllowedBitrateIndex(2);
    EXPECT_EQ(bufferTime(), 20);
    // Running dry brings the small buffer back at once, and refilling restores the large one
    // without a new wait.
    stream().runDry();
    EXPECT_EQ(bufferTime(), 4);
    stream().refill();
    EXPECT_EQ(bufferTime(), 20);
    EXPECT_THAT(after(0s), ElementsAre("bufferEmpty", "bufferFull"));

    // Only a step up that does not leave the lowest rung counts as upward.
    for (const auto& [rung, whileSwitching] : {std::pair{1, 20}, {2, 4}, {0, 20}}) {
        stream().switchTo(rung);
        EXPECT_EQ(bufferTime(), whileSwitching) << rung;
        // Without metadata from the stream, the bitrate checked below has to come from the rung
        // that was switched to.
        stream().programme().sendsMetadata = false;
        EXPECT_THAT(after(5s), ElementsAre("switching", "switchComplete"));
        EXPECT_EQ(owner.metaData->bitrate, stream().programme().items[rung].bitrate);
        // Five seconds do not settle the new bitrate, so each turn ends with the small buffer. The
        // 20 expected for rung 0 is therefore set by the switch down itself.
        EXPECT_EQ(bufferTime(), 4);
    }
}

TEST_F(HdsController, GivesUpWhenEvenTheLowestRungComesTooSlowly)
{
    const struct {
        const char* name;
        int rung;
        std::vector<double> spareTimes;
        std::function<void()> meanwhile;
        // Only the last three fragments count, and their spare times are added up. In the first
        // case -1 + 0.5 + 0.4 = -0.1 is too slow, though the older 5 would have made up for it; -1
        // - 1 + 2 = 0 is just enough, and two fragments give no verdict.
        Lines errors;
    } cases[] = {
        {"too slow", 0, {5, -1, 0.5, 0.4}, [] {}, {"error 4037", "error 4038"}},
        {"just fast enough", 0, {-1, -1, 2}, [] {}, {"error 4037"}},
        {"too few fragments", 0, {-1, -1}, [] {}, {"error 4037"}},
        {"a lower rung is left", 1, {-1, -1, -1}, [] {}, {}},
        {"the buffer fills", 0, {-1, -1, -1}, [&] { stream().refill(); }, {"error 4037"}},
        {"a seek", 0, {-1, -1, -1}, [&] { controller().seekTo(9); }, {"error 4037"}},
    };
    for (const auto& each : cases) {
        owner.firstRung = each.rung;
        start();
        for (const double spare : each.spareTimes)
            stream().reportFragment(6, 6 - spare);
        stream().runDry();
        // Giving up takes 3 s with a dry buffer. What happens in the last millisecond, a refill or
        // a seek, must still prevent it.
        clock.advance(2999ms);
        EXPECT_FALSE(owner.heard("error 4038")) << each.name;
        each.meanwhile();
        auto errors = after(1ms);
        std::erase_if(errors, [](const auto& line) { return !line.starts_with("error"); });
        EXPECT_EQ(errors, each.errors) << each.name;
    }
}

TEST_F(HdsController, MayBeDiscardedInsideAnyEvent)
{
    const auto act = [&](auto action) {
        // The pointer is held only for the action and is let go before the clock moves, so a
        // discarded controller is really gone by then. Once there is none, only the clock goes on.
        if (const auto held = std::dynamic_pointer_cast<AbstractHDSPlaybackController>(owner.controller))
            action(*held);
        clock.advance(1500ms);
    };
    for (const auto& programme :
        {AdaptiveProgramme{.duration = 400, .sendsMetadata = false}, AdaptiveProgramme::dvr()}) {
        // Each run discards one event later. The loop goes on while the last run reached its fatal
        // event, and ends after one that had too few events.
        for (int fatal = 1, heard = 1; heard >= fatal - 1; ++fatal) {
            heard = 0;
            owner.onHeard = [&](std::string_view) {
                if (++heard == fatal)
                    owner.discard();
            };
            begin(programme, 300);
            clock.advance(1500ms);
            act([](auto& held) { held.seekTo(100); });
            act([](auto& held) { held.snapToLive(); });
            act([](auto& held) { held.pause(); });
            // One second before the end of the 400 s programme, so that resuming can reach its
            // completion.
            act([](auto& held) { held.seekTo(399); });
            act([](auto& held) { held.seekTo(runtime::NaN); });
            act([](auto& held) { held.resume(); });
            owner.discard();

            // More than fatal would mean that an event was sent after the discard.
            EXPECT_LE(heard, fatal);
            EXPECT_TRUE(clock.idle()) << fatal;
        }
    }
}

TEST_F(DvrController, LeavesAndRejoinsTheLivePoint)
{
    start(AdaptiveProgramme::dvr());
    EXPECT_TRUE(owner.progress->isLive && owner.progress->isSnappedToLive);
    EXPECT_EQ(owner.progress->dvrWindowDuration, 600);

    // Position 30 is moved to 60, the earliest one a live window allows.
    controller().seekTo(30);
    EXPECT_THAT(after(1s), ElementsAre("notLive", "seek 60", "bufferEmpty", "seekNotify", "bufferFull"));
    EXPECT_FALSE(owner.progress->isSnappedToLive);
    after(20s);
    EXPECT_EQ(bufferTime(), 20);
    controller().seekTo(550);
    // Seeking drops the buffer back to the small size at once, before the clock moves.
    EXPECT_EQ(bufferTime(), 4);
    EXPECT_THAT(after(1s), Not(Contains("notLive")));

    controller().pause();
    // 590 is close enough to the end of the window to mean the live point, so the seek snaps to
    // 600 and also ends the pause.
    controller().seekTo(590);
    EXPECT_THAT(after(1s), IsSupersetOf({"snappedToLive", "resumed", "seek 600", "seekNotify"}));
    // Playing on at a settled bitrate brought the large buffer back, and the live point lies behind it.
    EXPECT_THAT(stream().seeks(), ElementsAre(60, 550, 572));

    stream().endLive();
    // Once the live stream has ended, both seeks bring only errors and no "seek" line.
    controller().seekTo(600);
    controller().seekTo(100);
    EXPECT_THAT(after(1s), ElementsAre("error 4004", "seekFailed", "error 4003"));
}

TEST_F(DvrController, KeepsTheSmallBufferAtTheLivePointAndNoticesDrift)
{
    start(AdaptiveProgramme::dvr());
    // A settled bitrate would allow the large buffer after about 20 s, but at the live point the
    // buffer stays small.
    EXPECT_THAT(after(25s), IsEmpty());
    EXPECT_EQ(bufferTime(), 4);

    controller().pause();
    // Falling 40 s behind while paused is not reported until playback resumes.
    EXPECT_THAT(after(40s), ElementsAre("paused"));
    controller().resume();
    EXPECT_THAT(after(3s), ElementsAre("resumed", "notLive"));
}

TEST_F(DvrController, TimeMovesEvenlyBetweenTimeCodes)
{
    start(dvrWithoutTimeCodes());
    // Until a time code has come, the length of the window is not told.
    EXPECT_EQ(owner.progress->currentDuration, 0);
    stream().send("onFI", runtime::Value::record({{"tc", "10:00:00:00"}}));
    after(250ms);
    const double position = owner.timeS();
    const double raw = owner.progress->rawCurrentTime();
    EXPECT_EQ(owner.progress->currentDuration, 600);
    EXPECT_EQ(owner.progress->toRawTime(position), raw);
    // Changes since the first reading: position in the window, the stream's own time, and the time
    // code less 36,000 s, which is ten o'clock.
    const auto readings = [&] {
        return std::vector{owner.timeS() - position, owner.progress->rawCurrentTime() - raw,
            owner.progress->currentTimeCodeInSeconds - 36'000};
    };

    after(5s);
    // While playing, the window moves along with the picture, so the position stands still as the
    // other two advance.
    EXPECT_THAT(readings(), Pointwise(DoubleNear(1e-6), {0.0, 5.0, 5.0}));
    controller().pause();
    after(2s);
    // While paused, the picture stands still and the window moves on, so only the position falls,
    // by 2 s.
    EXPECT_THAT(readings(), Pointwise(DoubleNear(1e-6), {-2.0, 5.0, 5.0}));

    controller().seekTo(stream().timeline().time - 100);
    // A code sent while the seek is under way must not be taken, or the last reading would jump to
    // 3600. Both times go from 5 to 5 - 100 = -95, and the position to -2 - 100 - 0.25 = -102.25,
    // because the window moved another 250 ms.
    stream().send("onFI", runtime::Value::record({{"tc", "11:00:00:00"}}));
    after(250ms);
    EXPECT_THAT(readings(), Pointwise(DoubleNear(1e-6), {-102.25, -95.0, -95.0}));
}

TEST_F(DvrController, FallsBackOnTheStreamsOwnTimeWhenNoTimeCodeComes)
{
    start(dvrWithoutTimeCodes());
    after(4s);
    EXPECT_TRUE(std::isnan(owner.progress->currentTimeCodeInSeconds));
    // At 4.5 s there is still no time code; in the next report, 250 ms later, the stream's own
    // time stands in for it.
    after(250ms);
    EXPECT_EQ(owner.progress->currentTimeCodeInSeconds, owner.progress->rawCurrentTime());
}

TEST_F(DvrController, ReadsTimeCodesAndDates)
{
    support::ScriptedPage page;
    start(dvrWithoutTimeCodes());
    const struct {
        runtime::Value message;
        double seconds;
        std::optional<std::string> code;
        std::optional<std::string> date;
    } cases[] = {
        {runtime::Value::record({{"tc", "99:00:00:00"}}), 0, {}, {}},
        {runtime::Value::record({{"tc", "00:10:00:12"}, {"sd", "1-2-2003"}}), 600.48, "00:10:00:12", "1-2-2003"},
        {runtime::Value::record({{"st", "00:10:00.500"}, {"userData", "05260201"}}), 600.5, "00:10:00.500",
            "25-12-2012"},
        {runtime::Value::record({{"st", "77:00:00.000"}}), 600.5, "77:00:00.000", "25-12-2012"},
        {runtime::Value::record({{"tc", "00:00:01:00"}, {"userData", "z5z"}}), 1, "00:00:01:00", "05-00-2000"},
    };
    for (const auto& each : cases) {
        stream().send("onFI", each.message);
        after(250ms);
        const auto& record = *owner.progress;
        EXPECT_THAT(std::tie(record.currentTimeCodeInSeconds, record.currentTimeCode, record.currentSystemDate),
            FieldsAre(DoubleEq(each.seconds), each.code, each.date));
    }
    // One call for each of the two impossible hours, 99 and 77.
    ASSERT_EQ(page.calls().size(), 2);
    EXPECT_THAT(page.calls()[0].arguments, ElementsAre("Encountered suspicious timecode : 99:00:00:00"));
}

} // namespace
