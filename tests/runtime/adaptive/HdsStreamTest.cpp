#include "runtime/adaptive/HdsBytes.h"
#include "runtime/adaptive/ScriptedCdn.h"
#include "runtime/adaptive/Viewer.h"
#include "runtime/media/adaptive/MediaResource.h"
#include "support/ScriptedAdaptive.h"
#include "support/ScriptedMedia.h"
#include "support/ScriptedRenderer.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using namespace runtime;
using support::HttpAnswer;
using testing::AllOf;
using testing::Contains;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;
using testing::StartsWith;
using Lines = std::vector<std::string>;

constexpr std::string_view FRAGMENT_ERROR = AdaptiveStream::FRAGMENT_ERROR;

/// The real client, down to the pipeline, on virtual time.
class Hds : public testing::Test {
protected:
    void play(int initialRung = 0, bool autoSwitch = false)
    {
        viewer.player->setAutoSwitch(autoSwitch);
        viewer.play(ScriptedCdn::MANIFEST, [=, this] { viewer.element->resource()->setInitialIndex(initialRung); });
    }

    void startPlaying(int initialRung = 0, bool autoSwitch = false)
    {
        play(initialRung, autoSwitch);
        runUntil("Playing");
        viewer.trace.take();
    }

    void runUntil(std::string_view line)
    {
        for (const auto limit = clock.now() + 10min; !viewer.heard(line); clock.advance(10ms))
            ASSERT_LT(clock.now(), limit) << "no " << line << " in " << testing::PrintToString(viewer.trace.lines());
    }

    /// Without the metadata.
    Lines story()
    {
        auto lines = viewer.trace.take();
        std::erase(lines, "metadata");
        return lines;
    }

    void expectUnbroken(Track track, double step, double from, double to)
    {
        double expected = from;
        for (const double time : media.renderer()->times(track)) {
            ASSERT_NEAR(time, expected, 0.001);
            expected += step;
        }
        EXPECT_NEAR(expected, to, 0.001);
    }

    double behindEdge() const { return player.duration() - player.currentTime(); }

    support::VirtualTime clock;
    support::ScriptedMedia media;
    ScriptedCdn cdn;
    Viewer viewer;
    AdaptivePlayer& player = *viewer.player;
};

class HdsLive : public Hds {
protected:
    HdsLive() { cdn.live = cdn.dvr = true; }
};

TEST_F(Hds, SaysWhatTheScriptedStreamSays)
{
    const auto watch = [&] {
        play(1, true);
        viewer.once("Playing", [&] { player.setMaxAllowedIndex(0); });
        runUntil("switched 0");
        for (const auto& step : std::vector<std::function<void()>>{[&] { player.seek(31); }, [&] { player.pause(); },
                 [&] { player.seek(57); }, [&] { player.play(); }, [&] { player.seek(58); }, [&] { player.play(); }}) {
            step();
            clock.advance(5s);
        }
        return viewer.trace.take();
    };
    const Lines expected = {"Loading", "Ready", "play Playing", "buffering+", "Buffering", "metadata", "buffering-",
        "Playing", "switching 1>0", "switched 0", "metadata", "seeking+", "buffering+", "Buffering", "seeking-",
        "buffering-", "Playing", "play Paused", "Paused", "seeking+", "seeking-", "play Playing", "Playing", "complete",
        "play Stopped", "Ready", "seeking+", "seeking-", "play Playing", "Playing", "complete", "play Stopped",
        "Ready"};

    EXPECT_EQ(watch(), expected);
    support::ScriptedAdaptive scripted;
    EXPECT_EQ(watch(), expected);
}

TEST_F(Hds, FetchesNothingUntilPlayAndThenOnlyALittleAhead)
{
    cdn.multiLevel = cdn.inlineBootstraps = true;
    viewer.open(ScriptedCdn::MANIFEST);
    clock.advance(5s);
    const auto resource = viewer.element->resource();
    EXPECT_THAT(resource->streamItems(),
        ElementsAre(
            testing::FieldsAre(400, 640, 360), testing::FieldsAre(800, 640, 360), testing::FieldsAre(1500, 640, 360)));
    EXPECT_EQ(player.duration(), 60);
    EXPECT_EQ(player.dvrTimeOffset(), 0);
    EXPECT_FALSE(viewer.element->dvrTrait());
    EXPECT_THAT(cdn.takeFragmentRequests(), IsEmpty());

    player.play();
    resource->setInitialIndex(2);
    player.setMaxAllowedIndex(1);
    player.pause();
    clock.advance(1min);
    EXPECT_THAT(cdn.takeFragmentRequests(), AllOf(Each(StartsWith("800")), testing::SizeIs(testing::Le(7))));
    EXPECT_EQ(player.currentIndex(), 1);
    EXPECT_LT(player.bytesLoaded(), player.bytesTotal());
    EXPECT_TRUE(clock.idle());
}

TEST_F(Hds, SwitchesUpAndDownWithoutRepeatingOrMissingAnything)
{
    cdn.duration = 120;
    player.setBufferTime(8);
    play(0, true);
    runUntil("Playing");
    EXPECT_THAT(story(), Each(testing::Not(StartsWith("switching")))) << "the start comes first";
    player.setBufferTime(4);
    runUntil("switched 2");
    cdn.linkKbps = 600;
    runUntil("complete");

    auto lines = story();
    std::erase_if(lines, [](const auto& line) { return line.starts_with("switching"); });
    EXPECT_THAT(lines, ElementsAre("switched 2", "switched 0", "complete", "play Stopped", "Ready"));
    expectUnbroken(Track::Video, 0.04, 0, 120);
    expectUnbroken(Track::Audio, 0.02, 0, 120);
    EXPECT_EQ(player.currentTime(), 120);
    EXPECT_EQ(player.bytesLoaded(), player.bytesTotal());
}

TEST_F(Hds, SwitchesBetweenRungsThatAreCutAtDifferentPlaces)
{
    cdn.fragmentDurations[1500] = 3;
    startPlaying(0, true);
    runUntil("switched 2");
    player.setMaxAllowedIndex(0);
    runUntil("complete");

    EXPECT_TRUE(viewer.heard("switched 0"));
    expectUnbroken(Track::Video, 0.04, 0, 60);
    expectUnbroken(Track::Audio, 0.02, 0, 60);
}

TEST_F(Hds, SettlesOnALinkThatKeepsLuringItUp)
{
    cdn.duration = 900;
    startPlaying(1, true);
    // The link collapses whenever the top rung is tried.
    for (int second = 0; second < 880; ++second) {
        cdn.linkKbps = viewer.stream().nextIndex() == 2 ? 1100 : 2600;
        clock.advance(1s);
    }
    EXPECT_THAT(viewer.trace.count("switching 1>2"), AllOf(testing::Ge(2), testing::Le(10)));
    EXPECT_FALSE(viewer.heard("Buffering"));
}

TEST_F(Hds, StaysOnItsRungWhenTheOthersAreBroken)
{
    cdn.http.answerPrefix("http://cdn/1500Seg", {.status = 404});
    cdn.http.answer("http://cdn/800.abst", HttpAnswer::silence());
    startPlaying(0, true);
    clock.advance(25s);
    player.setMaxAllowedIndex(1);
    runUntil("complete");

    EXPECT_THAT(story(), ElementsAre("complete", "play Stopped", "Ready"));
}

TEST_F(Hds, ReportsEachDownloadAndRecoversFromASlowLink)
{
    cdn.linkKbps = 200;
    std::vector<double> spareTimes;
    play();
    viewer.stream().addEventListener(
        QualityEvent::QUALITY_UPDATE, viewer.trace.listener([&](const QualityEvent& update) {
            spareTimes.push_back(update.playDuration() - update.downloadDuration());
        }));
    runUntil("Playing");
    story();
    runUntil("Playing");

    EXPECT_THAT(story(), ElementsAre("buffering+", "Buffering", "buffering-", "Playing"));
    EXPECT_THAT(spareTimes, Each(testing::DoubleNear(-2, 0.1)));
    EXPECT_EQ(spareTimes.size() + 1, cdn.takeFragmentRequests().size());
}

TEST_F(Hds, FailsOnceWithTheErrorThatNamesTheFault)
{
    const auto fragment = hds::fragment(0, 2000);
    const struct {
        const char* name;
        HttpAnswer answer;
        MediaError error;
        std::size_t asked = 1;
    } cases[] = {
        {"index.f4m", HttpAnswer::unreachable(), MediaError::Io},
        {"index.f4m", HttpAnswer::silence(), MediaError::Io},
        {"index.f4m", {.status = 503}, MediaError::Io},
        {"index.f4m", {.status = 403}, MediaError::HttpClientError},
        {"index.f4m", {.body = "<html>Sign in"}, MediaError::ManifestInvalid},
        {"index.f4m", {.body = "<manifest><media href='ftp://cdn/a.f4m'/></manifest>"}, MediaError::UrlSchemeInvalid},
        {"400.abst", {.status = 404}, MediaError::HttpClientError, 3},
        {"400.abst", {.body = "garbage"}, MediaError::ManifestInvalid, 3},
        {"400Seg1-Frag1", {.status = 404}, MediaError::HttpClientError, 3},
        {"400Seg1-Frag2", {.status = 500}, MediaError::Io, 3},
        {"400Seg1-Frag1", {.body = fragment.substr(0, 900)}, MediaError::Io, 3},
        {"400Seg1-Frag1", {.body = fragment.substr(0, 900), .ending = HttpError::Stalled}, MediaError::Io, 3},
        // A trickle has had all the time that an attempt may take.
        {"400Seg1-Frag1", HttpAnswer::trickle(fragment, 5s), MediaError::Io},
    };
    for (const auto& [name, answer, error, asked] : cases) {
        SCOPED_TRACE(name);
        ScriptedCdn faulty;
        faulty.http.answer(std::string("http://cdn/") + name, answer);
        play();
        runUntil("Error");
        clock.advance(1min);

        const auto lines = story();
        EXPECT_THAT(Lines(lines.end() - 2, lines.end()), ElementsAre("Error", Viewer::errorLine(error)));
        EXPECT_THAT(lines, testing::Not(testing::Contains("Playing")));
        EXPECT_EQ(faulty.http.pending(), 0);
        EXPECT_EQ(faulty.http.requests(std::string("http://cdn/") + name).size(), asked);
        EXPECT_FALSE(player.canPlay());
    }
}

TEST_F(Hds, PlaysOutTheBufferWhenAFragmentIsLostAndKeepsTheLastPicture)
{
    int attempts = 0;
    cdn.http.respond("http://cdn/400Seg1-Frag5", [&](const HttpRequest&) {
        return ++attempts < 3 ? HttpAnswer{.body = "garbage"} : HttpAnswer{.body = hds::fragment(8000, 2000)};
    });
    cdn.http.answer("http://cdn/400Seg1-Frag11", {.status = 404});
    startPlaying();
    const auto pictures = viewer.stream().pictures();
    runUntil("Error");

    EXPECT_THAT(story(), ElementsAre(FRAGMENT_ERROR, "Error", Viewer::errorLine(MediaError::StreamNotFound)));
    EXPECT_NEAR(player.currentTime(), 20, 0.05);
    EXPECT_NE(pictures->picture().pixels, nullptr) << "the player may wait to recover, and shows what it showed";
}

TEST_F(Hds, TriesAFragmentAgainWithGrowingPausesThatHonourTheServer)
{
    const auto fragment = hds::fragment(38'000, 2000);
    const auto cut = HttpAnswer{.body = fragment.substr(0, 900), .ending = HttpError::CutShort};
    const struct {
        const char* fault;
        std::vector<HttpAnswer> failures;
        std::vector<double> pausesS;
    } cases[] = {
        {"503", std::vector<HttpAnswer>(4, {.status = 503}), {1, 2, 4, 8}},
        {"Retry-After", std::vector<HttpAnswer>(2, {.status = 503, .headers = {{"Retry-After", "3"}}}), {3, 3}},
        {"cut short", {cut, cut, cut}, {1, 2, 4}},
        {"404", {{.status = 404}, {.status = 404}}, {0.5, 1}},
    };
    for (const auto& [fault, failures, pausesS] : cases) {
        SCOPED_TRACE(fault);
        ScriptedCdn faulty;
        std::vector<double> timesS;
        faulty.http.respond("http://cdn/400Seg1-Frag20", [&](const HttpRequest&) {
            timesS.push_back(Seconds(Loop::current().now()).count());
            return timesS.size() <= failures.size() ? failures[timesS.size() - 1] : HttpAnswer{.body = fragment};
        });
        player.setBufferTime(20);
        startPlaying();
        runUntil("complete");

        std::vector<double> pauses;
        std::adjacent_difference(timesS.begin(), timesS.end(), std::back_inserter(pauses));
        EXPECT_THAT(std::vector(pauses.begin() + 1, pauses.end()), Pointwise(DoubleNear(0.05), pausesS));
        EXPECT_THAT(story(), ElementsAre("complete", "play Stopped", "Ready"));
    }
}

TEST_F(Hds, TakesAFragmentFromTheRungBelowWhenTheBufferCanWaitNoLonger)
{
    std::vector<double> timesS;
    cdn.http.respond("http://cdn/1500Seg1-Frag10", [&](const HttpRequest&) {
        timesS.push_back(Seconds(Loop::current().now()).count());
        return HttpAnswer{.status = 503};
    });
    player.setBufferTime(8);
    // The rung below has not been needed before, so its bootstrap comes first.
    startPlaying(2);
    runUntil("complete");

    EXPECT_THAT(story(), ElementsAre("switching 2>1", "switched 1", "complete", "play Stopped", "Ready"));
    EXPECT_THAT(timesS, testing::SizeIs(testing::Ge(4)));
    expectUnbroken(Track::Video, 0.04, 0, 60);
}

TEST_F(Hds, LosesAFragmentThatNoRungCanGiveOnceTheBufferIsSpent)
{
    cdn.http.answer("http://cdn/1500Seg1-Frag10", {.status = 503});
    cdn.http.answer("http://cdn/800Seg1-Frag10", {.status = 503});
    player.setBufferTime(8);
    startPlaying(2);
    runUntil("Error");

    EXPECT_THAT(story(), ElementsAre(FRAGMENT_ERROR, "Error", Viewer::errorLine(MediaError::StreamNotFound)));
    EXPECT_NEAR(player.currentTime(), 18, 0.05);
    EXPECT_THAT(cdn.takeFragmentRequests(), Contains("800Seg1-Frag10").Times(1));
}

TEST_F(Hds, FailsASeekIntoALostFragmentButEscapesOneBySeekingAway)
{
    cdn.http.answer("http://cdn/400Seg1-Frag6", {.status = 404});
    startPlaying();
    runUntil(FRAGMENT_ERROR);
    player.seek(60);
    runUntil("complete");
    story();

    player.seek(11);
    runUntil("Error");
    EXPECT_THAT(
        story(), ElementsAre("seeking+", FRAGMENT_ERROR, "Error", Viewer::errorLine(MediaError::StreamNotFound)));
}

TEST_F(Hds, FailsOverOnALostFragmentUntilItHasPlayed)
{
    cdn.http.answer("http://cdn/400Seg1-Frag9", {.status = 404});
    player.setAutoSwitch(false);
    viewer.open(ScriptedCdn::MANIFEST);
    clock.advance(1s);
    player.pause();
    player.seek(10);
    clock.advance(1min);
    player.play();
    runUntil("Error");

    const auto lines = story();
    EXPECT_THAT(
        Lines(lines.end() - 2, lines.end()), ElementsAre("Error", Viewer::errorLine(MediaError::HttpClientError)));
    EXPECT_THAT(lines, testing::Not(testing::Contains(FRAGMENT_ERROR)));
    EXPECT_THAT(lines, testing::Not(testing::Contains("Playing")));
}

TEST_F(Hds, PlaysAcrossAGapInTheTimeLine)
{
    const hds::BootstrapSketch gap{{{1, 0, 2000}, {4, 0, 0, 3}, {21, 40'000, 2000}}, 46'000};
    cdn.http.answer("http://cdn/400.abst", {.body = gap.bytes()});
    startPlaying();
    clock.advance(7s);
    EXPECT_NEAR(player.currentTime(), 41, 0.1);

    clock.advance(6s);
    EXPECT_THAT(story(), ElementsAre("complete", "play Stopped", "Ready"));
}

TEST_F(HdsLive, FollowsTheEdgeWithItsTimeCodes)
{
    cdn.inlineBootstraps = true;
    std::vector<double> lateness;
    startPlaying(0, true);
    EXPECT_EQ(viewer.element->dvrTrait().value().windowDuration, 600);
    EXPECT_EQ(player.duration(), 600);
    EXPECT_EQ(player.dvrTimeOffset(), 36'000);
    EXPECT_NEAR(behindEdge(), 12, 0.1);
    EXPECT_TRUE(player.isDvrRecording());

    viewer.stream().addHandler(
        "onFI", {viewer.trace.owner(), [&](const Value& message) {
                     lateness.push_back(player.dvrTimeOffset() + player.currentTime() - message["tc"].toNumber());
                 }});
    player.setBufferTime(20);
    clock.advance(100.5s);

    EXPECT_THAT(story(), ElementsAre("switching 0>2", "switched 2"));
    EXPECT_THAT(lateness, AllOf(testing::SizeIs(100), Each(testing::DoubleNear(0, 0.01))));
    EXPECT_NEAR(player.dvrTimeOffset(), 36'099, 2);
    EXPECT_NEAR(behindEdge(), 11, 2);

    player.seek(player.duration());
    clock.advance(1s);
    EXPECT_EQ(player.state(), AdaptivePlayer::State::Playing) << "a long buffer time must not wait at the edge";
}

TEST_F(HdsLive, RejoinsAWindowThatHasLeftItBehind)
{
    startPlaying();
    player.seek(100);
    clock.advance(1s);
    player.pause();
    clock.advance(50s);
    EXPECT_NEAR(player.currentTime(), 51, 2);

    clock.advance(100s);
    EXPECT_EQ(player.currentTime(), 0);
    story();
    player.play();
    clock.advance(500ms);
    EXPECT_THAT(story(), ElementsAre("play Playing", "Playing", "buffering+", "Buffering", "buffering-", "Playing"));
    EXPECT_NEAR(player.currentTime(), 60, 2);
}

TEST_F(HdsLive, TellsAStalledSourceFromASlowLinkAndFromTheEnd)
{
    startPlaying();
    cdn.linkKbps = 100;
    runUntil("Buffering");
    cdn.linkKbps = 20'000;
    cdn.lastEdge = ScriptedCdn::FIRST_EDGE + 60;
    runUntil("liveStall");
    EXPECT_THAT(story(),
        ElementsAre("buffering+", "Buffering", "buffering-", "Playing", "buffering+", "Buffering", "liveStall"));

    cdn.lastEdge += 60;
    cdn.endsAtLastEdge = true;
    runUntil("complete");
    EXPECT_THAT(story(), ElementsAre("liveResume", "buffering-", "Playing", "complete", "play Stopped", "Ready"));
    EXPECT_FALSE(player.isDvrRecording());
}

TEST_F(HdsLive, GivesUpASourceThatPublishesNothingMoreOnlyWhileItWaitsAtTheEdge)
{
    startPlaying();
    cdn.lastEdge = ScriptedCdn::FIRST_EDGE + 60;
    runUntil("liveStall");
    story();
    player.pause();
    clock.advance(1min);
    player.play();
    player.seek(player.currentTime() - 30);
    runUntil("Playing");
    EXPECT_THAT(story(),
        ElementsAre(
            "play Paused", "Paused", "play Playing", "Buffering", "seeking+", "seeking-", "buffering-", "Playing"));

    runUntil("Buffering");
    EXPECT_THAT(story(), ElementsAre("buffering+", "Buffering"));
    clock.advance(19s);
    EXPECT_THAT(story(), IsEmpty());
    clock.advance(2s);
    EXPECT_THAT(story(), ElementsAre("Error", Viewer::errorLine(MediaError::StreamNotFound)));
    EXPECT_TRUE(clock.idle());
}

TEST_F(HdsLive, GoesOnByTimeWhenTheSourceNumbersItsFragmentsAnew)
{
    cdn.renumbering = 150;
    startPlaying();
    clock.advance(20s);
    cdn.renumbering = 90;
    clock.advance(40s);

    EXPECT_THAT(story(), IsEmpty());
    EXPECT_NEAR(behindEdge(), 12, 2);
}

TEST_F(HdsLive, RejoinsAnEdgeThatHasMovedBackInTime)
{
    cdn.renumbering = 150;
    cdn.retiming = 300;
    startPlaying();
    clock.advance(20s);
    cdn.renumbering = 90;
    cdn.retiming = 180;
    clock.advance(40s);

    EXPECT_THAT(story(), ElementsAre("buffering+", "Buffering", "buffering-", "Playing"));
    EXPECT_NEAR(behindEdge(), 12, 2);
}

TEST_F(HdsLive, TreatsALostServerAsALostFragment)
{
    startPlaying();
    cdn.http.answerPrefix("http://cdn/", HttpAnswer::unreachable());
    clock.advance(20s);

    EXPECT_THAT(story(), ElementsAre(FRAGMENT_ERROR, "Error", Viewer::errorLine(MediaError::StreamNotFound)));
    EXPECT_TRUE(clock.idle());
}

TEST_F(HdsLive, CountsFromZeroAndCannotSeekWithoutDvr)
{
    cdn.dvr = false;
    cdn.window = 8;
    startPlaying();
    clock.advance(30s);
    EXPECT_NEAR(player.currentTime(), 30, 0.1);
    EXPECT_EQ(player.duration() + player.dvrTimeOffset(), 0);
    EXPECT_FALSE(player.canSeek() || player.isDvrRecording());
    EXPECT_THAT(story(), IsEmpty());

    player.pause();
    clock.advance(1min);
    player.play();
    clock.advance(10s);
    EXPECT_NEAR(player.currentTime(), 100, 3);
    EXPECT_EQ(player.state(), AdaptivePlayer::State::Playing);
}

} // namespace
