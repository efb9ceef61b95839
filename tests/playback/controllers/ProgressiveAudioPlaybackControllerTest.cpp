/*
 * Runs the progressive audio controller against a scripted server and a virtual clock, so that
 * event order can be checked exactly. Each test calls the controller, moves the clock through
 * after(), and compares the lines traced since the last take. Lines caused directly by a call wait
 * in the trace, which is why they lead the next result. Listeners set through onHeard act inside
 * an event, to stop, restart or destroy from there.
 */
#include "playback/controllers/ProgressiveAudioPlaybackController.h"

#include "playback/fixtures/ControllerOwner.h"
#include "playback/model/SupplierData.h"
#include "support/ScriptedMedia.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace playback;
using namespace runtime;
using namespace testing;

namespace {

class AudioController : public Test {
protected:
    AudioController()
    {
        // The file takes six seconds to load.
        server.serves(support::Clip{.durationS = 60, .kbps = 128}).setLinkKbps(1280);
        owner.adopt(make<ProgressiveAudioPlaybackController>());
    }

    void play(double offsetS = 0, double durationS = 60)
    {
        auto connection = std::make_shared<SupplierConnection>();
        connection->href = "http://cdn/x.mp3";
        connection->duration = durationS;
        controller().playSupplierConnection(connection, offsetS);
    }

    std::vector<std::string> after(Milliseconds span)
    {
        clock.advance(span);
        return owner.trace.take();
    }

    IPlaybackController& controller() const { return *owner.controller; }

    // The owner comes last so that it is destroyed first, while the clock and the media still
    // exist.
    support::VirtualTime clock;
    support::ScriptedMedia media;
    support::ScriptedServer& server = media.server();
    fixtures::ControllerOwner owner;
};

TEST_F(AudioController, PlaysFromTheOffsetToTheEndAndNeverLoops)
{
    controller().setLoop(true);
    controller().setVolume(0.5);
    play(2.5);
    EXPECT_THAT(after(1s),
        ElementsAre("volumeChange", "metaData", "bufferEmpty", "connect_success", "bufferFull", "mediaStarted"));
    // Sound began about 0.75 s into that second, since the position has moved only from 2.5 to
    // 2.75.
    EXPECT_NEAR(owner.timeS(), 2.75, 0.01);
    EXPECT_THAT(media.audibleVolumes(), ElementsAre(0.5));

    controller().setVolume(0.25);
    EXPECT_THAT(media.audibleVolumes(), ElementsAre(0.25));
    EXPECT_THAT(after(60s), ElementsAre("volumeChange", "bytesLoadedComplete", "metaData", "mediaComplete"));
    EXPECT_TRUE(clock.idle());
}

TEST_F(AudioController, EstimatesADurationThatIsNotGiven)
{
    server.serves(support::Clip{.durationS = 42.5, .kbps = 128});
    play(0, 0);
    EXPECT_THAT(after(150ms), ElementsAre("bufferEmpty", "connect_success", "metaData"));
    EXPECT_NEAR(owner.metaData->duration, 42.5, 0.5);

    // The early estimate may be half a second off; later, 42.5 settles at the whole number 43 in
    // both records.
    after(10s);
    EXPECT_EQ(owner.metaData->duration, 43);
    EXPECT_EQ(owner.progress->currentDuration, 43);
}

TEST_F(AudioController, PausesSeeksAndResumesWithOneChannelAtMost)
{
    play();
    after(10s);
    controller().seekTo(20);
    // Resuming while already playing is still reported, but must not open a second channel.
    controller().resume();
    EXPECT_THAT(after(1s), ElementsAre("seek 20", "seekNotify", "resumed"));
    EXPECT_NEAR(owner.timeS(), 21, 0.01);
    EXPECT_THAT(media.audibleVolumes(), SizeIs(1));

    owner.progressCount = 0;
    controller().pause();
    controller().pause();
    controller().seekTo(30);
    EXPECT_THAT(after(5s), ElementsAre("paused", "paused", "seek 30", "seekNotify"));
    EXPECT_EQ(owner.progressCount, 0);
    EXPECT_THAT(media.audibleVolumes(), IsEmpty());

    controller().resume();
    EXPECT_THAT(after(1s), ElementsAre("resumed"));
    EXPECT_NEAR(owner.timeS(), 31, 0.01);
}

TEST_F(AudioController, ReportsBufferingWhenTheDownloadFallsBehind)
{
    server.setLinkKbps(100);
    play();
    after(7s);
    // At 100 kbit/s against the clip's 128, seven seconds bring only about 5.5 s of sound, so
    // playback has to run dry.
    const auto story = after(30s);
    ASSERT_GE(story.size(), 2);
    EXPECT_EQ(story[0], "bufferEmpty");
    EXPECT_EQ(story[1], "bufferFull");
    EXPECT_THAT(story, Not(Contains("mediaStarted")));
}

TEST_F(AudioController, StaysSilentWhenStoppedWhileLoadingOrAsItStarts)
{
    // Both rounds use the same controller, so the second also shows that it can play again after a
    // stop.
    for (const std::string_view moment : {"connect_success", "mediaStarted"}) {
        owner.onHeard = [&](std::string_view line) {
            if (line == moment)
                controller().stop();
        };
        play();
        EXPECT_THAT(after(10s), Contains("mediaStarted").Times(moment == "mediaStarted" ? 1 : 0));
        EXPECT_EQ(owner.progressCount, 0);
        EXPECT_THAT(media.audibleVolumes(), IsEmpty());
    }
}

TEST_F(AudioController, FallsSilentAfterOneErrorWhenTheDownloadBreaks)
{
    play();
    after(2s);
    server.drop();
    EXPECT_THAT(after(1s), ElementsAre("error 3050"));

    controller().pause();
    controller().resume();
    controller().seekTo(1);
    controller().snapToLive();
    EXPECT_THAT(after(1s), ElementsAre("error 2008"));
    EXPECT_THAT(media.audibleVolumes(), IsEmpty());
}

TEST_F(AudioController, LeavesAPlayAloneThatAListenerHasJustStarted)
{
    play(59);
    // The new play starts inside the old one's completion event, so whatever the controller does
    // after sending it must not touch the new channel.
    owner.onHeard = [this](std::string_view line) {
        if (line == "mediaComplete")
            play();
    };
    EXPECT_THAT(after(20s), Contains("mediaStarted").Times(2));
    EXPECT_THAT(media.audibleVolumes(), SizeIs(1));
}

TEST_F(AudioController, MayBeDestroyedInsideAnyOfItsEvents)
{
    server.serves(support::Clip{.durationS = 8, .kbps = 128});
    const std::vector<std::function<void()>> steps{
        [&] { play(); },
        [&] { play(0, NaN); },
        [&] { controller().pause(); },
        [&] { controller().seekTo(7.5); },
        [&] { controller().resume(); },
    };

    // Each turn discards the controller one event later than the turn before. The loop ends with
    // the first run that has fewer events than fatalEvent and so keeps its controller.
    for (int fatalEvent = 1;; ++fatalEvent) {
        int events = 0;
        owner.onHeard = [&](std::string_view) {
            if (++events == fatalEvent)
                owner.discard();
        };
        owner.adopt(make<ProgressiveAudioPlaybackController>());
        // The controller can vanish in a step or while the clock runs, so it is checked again
        // before each step dereferences it.
        for (auto step = steps.begin(); step != steps.end() && owner.controller; ++step) {
            (*step)();
            clock.advance(1s);
        }
        if (owner.controller)
            break;
        // An event sent after the discard would push the count past fatalEvent.
        ASSERT_EQ(events, fatalEvent) << PrintToString(owner.trace.lines());
        ASSERT_TRUE(clock.idle()) << fatalEvent;
        owner.trace.take();
    }
    // The last run's trace was not taken. Seeking to 7.5 of 8 seconds lets that run reach the end,
    // so completion was among the events tested.
    EXPECT_TRUE(owner.heard("mediaComplete"));
}

} // namespace
