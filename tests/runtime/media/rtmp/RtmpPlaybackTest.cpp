/*
 * Plays real clips and a live channel over RTMP in real time and checks what a viewer would see
 * and hear about. Media go from the origin through a proxy, which can slow, garble or cut the
 * line, to the viewer's stream and on to the view, where notePicture() records the frame number
 * and width of each picture. Status lines gather in the viewer until until() takes them. A test
 * begins with start() or play(), because stream() has nothing to return before that.
 */
#include "runtime/display/PictureSource.h"
#include "runtime/playing/WatchedStream.h"
#include "support/Origin.h"
#include "support/RealTime.h"
#include "support/RtmpProxy.h"
#include "support/TestCard.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using namespace testing;

namespace {

constexpr double FRAME_RATE = 25;
// 1500 frames at 25 a second make the clip 60 s long, which the tests of its end rely on.
constexpr int CLIP_FRAMES = 1500;
/// The keyframes are 2 s apart, and the sound may run on a little beyond the last picture.
constexpr double MOST_HELD_LOST_S = 2.5;

/// Plays from the origin's nginx, through a proxy that can spoil the line.
class RtmpPlayback : public Test {
protected:
    struct Shown {
        int frame;
        int width;
    };

    void play(std::string_view application, std::string_view name, std::string_view scheme = "rtmp")
    {
        isLive = application == "live";
        viewer->connection->connect(proxy.url(scheme, application));
        // The stream appears some time after the connect, and the calls below need it.
        ASSERT_TRUE(loop.waitFor([this] { return viewer->stream != nullptr; }));
        stream().setBufferTime(isLive ? 1.5 : 0.1);
        stream().play(name);
        view.setSource(stream().pictures(), {viewer.get(), [this] { notePicture(); }});
    }

    void start(std::string_view application, std::string_view name, std::string_view scheme = "rtmp")
    {
        play(application, name, scheme);
        ASSERT_THAT(until("Buffer.Full"), ElementsAre("Play.Start", "onMetaData", "Buffer.Full"));
    }

    std::vector<std::string> until(std::string_view line)
    {
        // Taking empties the list, so an expectation covers what was heard since the one before.
        // After a timeout the lines heard so far are still returned, and the comparison then shows
        // them.
        EXPECT_TRUE(loop.waitFor([&] { return viewer->heard(line); })) << "no " << line;
        return viewer->take();
    }

    /// A busy machine may let a short buffer run dry at any time.
    std::vector<std::string> untilIgnoringBuffer(std::string_view line)
    {
        auto lines = until(line);
        std::erase_if(lines, [](const auto& each) { return each == "Buffer.Empty" || each == "Buffer.Full"; });
        return lines;
    }

    void playOn(double seconds)
    {
        // Measured on the stream's clock, so a stall lengthens the wait and does not count as
        // playing.
        const double untilS = stream().time() + seconds;
        ASSERT_TRUE(loop.waitFor([&] { return stream().time() >= untilS; }));
    }

    void notePicture()
    {
        const auto picture = view.picture();
        if (!picture.pixels)
            return;
        // The live channel is the clip on a loop, and its numbers start again at any moment of a test.
        int frame = frameNumber(picture);
        // After frame 1498 a 3 lies below 1498 - 750, so it is counted as 1503, while a step back
        // to 1490 stays visible as one. One lap is added at most, so a live test must not run into
        // a second restart.
        if (isLive && !shown.empty() && frame < shown.back().frame - CLIP_FRAMES / 2)
            frame += CLIP_FRAMES;
        shown.push_back({frame, picture.size.width});
    }

    /// Every picture since the first was shown once and in order, unless it was counted as late.
    void expectUnbrokenPictures()
    {
        ASSERT_FALSE(shown.empty());
        for (std::size_t index = 1; index < shown.size(); ++index)
            EXPECT_GT(shown[index].frame, shown[index - 1].frame) << "at width " << shown[index].width;
        // With first frame 0, last frame 99 and 98 pictures shown, 2 are missing. std::ssize keeps
        // the sum signed.
        const auto missing = shown.back().frame - shown.front().frame + 1 - std::ssize(shown);
        EXPECT_LE(missing, stream().info().droppedFrames);
    }

    std::vector<int> widths() const
    {
        // Neighbours of equal width count once: 640, 640, 960, 640 gives 640, 960, 640. The width
        // tells which encoding was on the screen.
        std::vector<int> widths;
        for (const auto& each : shown) {
            if (widths.empty() || widths.back() != each.width)
                widths.push_back(each.width);
        }
        return widths;
    }

    void expectSwitchTo(const std::string& name)
    {
        stream().play2({.streamName = name});
        EXPECT_THAT(
            untilIgnoringBuffer("onMetaData"), ElementsAre("Play.Transition", "Play.TransitionComplete", "onMetaData"));
        // Gives pictures of the new encoding time to be shown before a test reads widths().
        playOn(0.5);
    }

    MediaStream& stream() const { return *viewer->stream; }

    RealTime loop;
    Origin origin;
    // Must follow origin, whose address it is built with, because members are built in the order
    // of their declaration.
    RtmpProxy proxy{origin.address(Origin::Cdn::Primary)};
    std::shared_ptr<WatchedStream> viewer = make<WatchedStream>();
    PictureView view;
    bool isLive = false;
    std::vector<Shown> shown;
};

/// nginx treats the two containers quite differently.
class RtmpRecording : public RtmpPlayback, public WithParamInterface<std::string> {
protected:
    static std::string rung(int kbps) { return "programme-" + std::to_string(kbps) + '.' + GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(, RtmpRecording, Values("mp4", "flv"), [](const auto& each) { return each.param; });

TEST_P(RtmpRecording, SeeksToTheFrameAndEndsOnceAtThePlayhead)
{
    start("ondemand", rung(400));
    stream().pause();
    stream().seek(31);
    EXPECT_THAT(until("Seek.Complete"), ElementsAre("Pause.Notify", "Seek.Notify", "Buffer.Flush", "Seek.Complete"));
    EXPECT_EQ(stream().time(), 31);
    // This is frame 775. If the keyframes begin at 0, an odd second lies between two of them, so
    // the exact frame has to be reached from an earlier one.
    EXPECT_EQ(shown.back().frame, 31 * FRAME_RATE);

    stream().resume();
    EXPECT_THAT(until("Buffer.Full"), ElementsAre("Unpause.Notify", "Play.Start", "Buffer.Full"));

    // The second seek overtakes the first: both are notified, but the end is told once, after the
    // last second has played.
    stream().seek(5);
    stream().seek(59);
    EXPECT_THAT(untilIgnoringBuffer("Play.Stop"),
        ElementsAre("Seek.Notify", "Seek.Notify", "Play.Complete", "Buffer.Flush", "Play.Stop"));
    EXPECT_NEAR(stream().time(), 60, 0.05);

    stream().seek(0);
    EXPECT_THAT(until("Buffer.Full"), ElementsAre("Seek.Notify", "Buffer.Full"));
}

TEST_P(RtmpRecording, PlaysNothingFromTheStartAfterASeekInsideTheMetadata)
{
    // The seek happens while the metadata are still being delivered. The first picture must then
    // be frame 525, with none from the start before it.
    viewer->inside("onMetaData", [this] { stream().seek(21); });
    play("ondemand", rung(400));

    EXPECT_THAT(until("Buffer.Full"), ElementsAre("Play.Start", "onMetaData", "Seek.Notify", "Buffer.Full"));
    playOn(0.2);
    EXPECT_EQ(shown.at(0).frame, 21 * FRAME_RATE);
}

TEST_P(RtmpRecording, SwitchesUpAndDownAndSurvivesAMissingRung)
{
    start("ondemand", rung(400));
    expectSwitchTo(rung(800));

    stream().play2({.streamName = "missing." + GetParam()});
    EXPECT_THAT(untilIgnoringBuffer("Play.Failed"), ElementsAre("Play.Failed"));
    // A buffer that goes on filling shows that the failed switch left the running stream alone.
    ASSERT_TRUE(loop.waitFor([this] { return stream().bufferLength() > 10; }));

    expectSwitchTo(rung(400));
    EXPECT_THAT(widths(), ElementsAre(640, 960, 640));
    expectUnbrokenPictures();
}

TEST_P(RtmpRecording, GoesOnWhereItWasAfterAPause)
{
    // Pausing inside the notice holds the picture at frame 0. The wait below ends when no more
    // data arrive, so heldS is final, and playing past it crosses the join between what was held
    // and what is fetched after the pause.
    viewer->inside("Buffer.Full", [this] { stream().pause(); });
    proxy.throttle(200'000);
    play("ondemand", rung(400));
    until("Pause.Notify");
    ASSERT_TRUE(loop.waitFor([this] { return stream().info().currentBytesPerSecond == 0; }));
    const double heldS = stream().bufferLength();
    EXPECT_THAT(shown, ElementsAre(Field(&Shown::frame, 0)));

    stream().resume();
    playOn(heldS + 0.5);
    expectUnbrokenPictures();
}

class RtmpScheme : public RtmpPlayback, public WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(
    , RtmpScheme, Values("rtmp", "rtmpe", "rtmpt", "rtmpte"), [](const auto& each) { return each.param; });

TEST_P(RtmpScheme, PlaysAndSeeksUntilTheLineDrops)
{
    const bool isEncrypted = GetParam().ends_with('e');
    start("ondemand?auth=a+b%2F", "mp4:programme-400.mp4", GetParam());
    stream().seek(10);
    ASSERT_TRUE(loop.waitFor([this] { return !shown.empty() && shown.back().frame > 10.5 * FRAME_RATE; }));
    EXPECT_EQ(proxy.encryptedConnections() > 0, isEncrypted);
    EXPECT_EQ(proxy.tunnelPosts() > 0, GetParam().starts_with("rtmpt"));
    EXPECT_THAT(origin.requests(), Contains(Field(&OriginRequest::target, "ondemand?auth=a+b%2F")));

    proxy.dropConnections();
    EXPECT_THAT(untilIgnoringBuffer("Connect.Closed"), ElementsAre("Seek.Notify", "Connect.Closed"));
    EXPECT_FALSE(viewer->connection->connected());
}

TEST_F(RtmpPlayback, LiveCountsFromZeroSwitchesWithoutAGapAndStopsWithItsPublisher)
{
    start("live", "channel-400");
    EXPECT_NEAR(viewer->timeAt["Buffer.Full"], 0, 0.1);

    expectSwitchTo("channel-800");
    expectSwitchTo("channel-400");
    origin.stopLive();

    EXPECT_THAT(untilIgnoringBuffer("Play.Stop"), ElementsAre("Play.Stop"));
    EXPECT_THAT(widths(), ElementsAre(640, 960, 640));
    expectUnbrokenPictures();
}

TEST_F(RtmpPlayback, AResetStartsAnotherProgrammeAfterAMissingOne)
{
    play("ondemand", "missing.mp4");
    EXPECT_THAT(until("Play.StreamNotFound"), ElementsAre("Play.StreamNotFound"));

    for (const auto* name : {"programme-400.flv", "programme-800.mp4"}) {
        stream().play2({.streamName = name, .transition = PlayOptions::Transition::Reset});
        EXPECT_EQ(stream().time(), 0);
        EXPECT_THAT(until("Buffer.Full"), ElementsAre("Play.Start", "onMetaData", "Buffer.Full"));
        playOn(0.3);
        viewer->take();
    }
    EXPECT_THAT(widths(), ElementsAre(640, 960));
}

TEST_F(RtmpPlayback, MeasuresTheLineNotThePaceAndReadsAheadFarEnoughToStepUp)
{
    constexpr double LINE = 400'000;
    proxy.throttle(LINE);
    start("ondemand", "programme-400.mp4");

    // Ten seconds are held and less than 100,000 bytes a second arrive, so the pace is well below
    // the line. The measured maximum must still lie between 240,000 and 560,000, around the line's
    // 400,000.
    const auto isPaced = [this] {
        return stream().bufferLength() > 10 && stream().info().currentBytesPerSecond < LINE / 4;
    };
    ASSERT_TRUE(loop.waitFor(isPaced));
    EXPECT_TRUE(loop.waitFor([&] { return std::abs(stream().info().maxBytesPerSecond / LINE - 1) < 0.4; }));
}

TEST_F(RtmpPlayback, RunsDryOnASlowLineAndRecoversOnALowerRung)
{
    // By the kbps in its name the 1500 rung needs about 187,500 bytes a second, more than the line
    // gives, and the 400 rung about 50,000.
    proxy.throttle(100'000);
    start("ondemand", "programme-1500.mp4");
    until("Buffer.Empty");
    stream().setBufferTime(1);

    expectSwitchTo("programme-400.mp4");
    EXPECT_THAT(widths(), ElementsAre(1280, 640));
    expectUnbrokenPictures();
}

TEST_F(RtmpPlayback, ASwitchOnACongestedLineKeepsWhatIsBuffered)
{
    start("ondemand", "programme-1500.mp4");
    stream().setBufferTime(20);
    ASSERT_TRUE(loop.waitFor([this] { return stream().bufferLength() > 23; }));
    proxy.throttle(100'000);
    ASSERT_TRUE(loop.waitFor([this] { return stream().bufferLength() < 20; }));

    // How long the new encoding takes to arrive depends on the machine's load, so the test follows where the held
    // media ends. It moves back only by what follows the keyframe at which the new encoding joins.
    const auto heldUntilS = [this] { return stream().time() + stream().bufferLength(); };
    // Playing on leaves the sum alone: 5 s with 19 held and 9 s with 15 held both give 24.
    // Arriving media raise it, so a fall means that held media were discarded.
    const double heldAtSwitchS = heldUntilS();
    stream().play2({.streamName = "programme-400.mp4"});
    until("Play.Transition");
    EXPECT_GT(heldUntilS(), heldAtSwitchS - MOST_HELD_LOST_S);
}

TEST_F(RtmpPlayback, GarbledDataEndsInAnErrorOrPlaysOn)
{
    for (const std::size_t oneIn : {20, 3000}) {
        // The last pass may have lost its connection and has left the proxy garbling, while
        // start() needs an undisturbed line.
        viewer = make<WatchedStream>();
        proxy.garble(0);
        start("ondemand", "programme-400.mp4");
        proxy.garble(oneIn);
        // From 58 s there are 2 s to the end, so a stream that survives soon reaches Play.Stop.
        stream().seek(58);

        const auto hasEnded = [this] {
            return viewer->heard("Connect.Closed") || viewer->heard("Play.Failed") || viewer->heard("Play.Stop");
        };
        EXPECT_TRUE(loop.waitFor(hasEnded))
            << "one in " << oneIn << ", at " << stream().time() << " with " << stream().bufferLength() << " s buffered";
    }
}

} // namespace
