/*
 * Drives a `MediaStream` through starting, seeking, pausing, ending and closing, and checks the
 * exact order of the notifications it sends. The same tests run for each `Setting`, which selects
 * a real or scripted world, RTMP or plain HTTP, and the file. `SetUp` connects and waits for
 * `WatchedStream` to make the stream; from then on a test acts on the stream, lets the world's
 * time run through `storyUntil`, and compares the lines taken. Actions placed with `inside` run in
 * the middle of a notification, which tests calls made from within a listener.
 */
#include "runtime/display/PictureSource.h"
#include "runtime/playing/WatchedStream.h"
#include "support/Origin.h"
#include "support/RealTime.h"
#include "support/ScriptedMedia.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

using Story = std::vector<std::string>;

/// Where a programme of 60 s is played from.
class World {
public:
    virtual ~World() = default;
    virtual bool waitFor(const std::function<bool()>& condition) = 0;
    virtual void pass(Milliseconds span) = 0;
    virtual std::string address() const = 0;
    virtual std::string url(std::string_view file) const = 0;
};

// Waits take real time here, and a condition that stays false gives up after 30 s.
class RealWorld final : public World {
    bool waitFor(const std::function<bool()>& condition) override { return _loop.waitFor(condition, 30s); }
    void pass(Milliseconds span) override { _loop.pass(span); }
    std::string address() const override { return "rtmp://" + _origin.address(Origin::Cdn::Primary) + "/ondemand"; }
    std::string url(std::string_view file) const override { return _origin.url("/media/" + std::string(file)); }

    Origin _origin;
    RealTime _loop;
};

class ScriptedWorld final : public World {
public:
    ScriptedWorld() { _media.server("cdn").serves().lacks("missing.mp4"); }

private:
    bool waitFor(const std::function<bool()>& condition) override
    {
        // At most 3000 steps of 10 ms, so a condition that never holds gives up after 30 s of
        // virtual time, the same limit as in the real world.
        for (int step = 0; step < 3000 && !condition(); ++step)
            _clock.advance(10ms);
        return condition();
    }
    void pass(Milliseconds span) override { _clock.advance(span); }
    std::string address() const override { return "rtmp://cdn/ondemand"; }
    std::string url(std::string_view file) const override { return "http://cdn/" + std::string(file); }

    VirtualTime _clock;
    ScriptedMedia _media;
};

struct Setting {
    const char* name;
    bool real;
    bool rtmp;
    const char* file;
};

/// Holds the scripted stream and the real ones to the same stories.
class StatusOrder : public testing::TestWithParam<Setting> {
protected:
    void SetUp() override
    {
        // Without an address the connection serves plain files, and streams are then named by full
        // URL instead of by a name on the server.
        watched->connection->connect(rtmp ? std::optional(world->address()) : std::nullopt);
        ASSERT_TRUE(world->waitFor([&] { return watched->stream != nullptr; }));
        stream = watched->stream;
        // Enough that a busy machine does not run dry.
        stream->setBufferTime(2);
    }

    std::string nameOf(const std::string& file) const { return rtmp ? "mp4:" + file : world->url(file); }
    bool showsPicture() const { return stream->pictures()->picture().pixels != nullptr; }

    // Takes everything told since the last `take`, including lines that came after the awaited one
    // in the same step. A line that is still in the story ends the wait at once, so earlier lines
    // must be taken first. A timeout is reported as a failure, and the lines heard so far are
    // returned.
    Story storyUntil(std::string_view line)
    {
        EXPECT_TRUE(world->waitFor([&] { return watched->heard(line); })) << line;
        return watched->take();
    }

    void start()
    {
        stream->play(nameOf(GetParam().file));
        ASSERT_THAT(storyUntil("Buffer.Full"), ElementsAre("Play.Start", "onMetaData", "Buffer.Full"));
    }

    const bool rtmp = GetParam().rtmp;
    // Declared before `watched` and `stream`, so that it is destroyed after both are released.
    std::unique_ptr<World> world =
        GetParam().real ? std::unique_ptr<World>(std::make_unique<RealWorld>()) : std::make_unique<ScriptedWorld>();
    std::shared_ptr<WatchedStream> watched = make<WatchedStream>();
    std::shared_ptr<MediaStream> stream;
};

TEST_P(StatusOrder, StartsSeeksPausesAndResumes)
{
    watched->inside("onMetaData", [&] { EXPECT_FALSE(showsPicture()); });
    // The action runs once and is then forgotten, so the later Buffer.Full lines do not pause the
    // stream again.
    watched->inside("Buffer.Full", [&] { stream->pause(); });
    stream->play(nameOf(GetParam().file));
    // `play` tells nothing before it returns; the story begins only when time runs.
    EXPECT_THAT(watched->take(), IsEmpty());
    // Over RTMP the pause has a notification of its own, so the story is complete only after it. A
    // file pauses without a word.
    EXPECT_THAT(storyUntil(rtmp ? "Pause.Notify" : "Buffer.Full"),
        ElementsAreArray(rtmp ? Story{"Play.Start", "onMetaData", "Buffer.Full", "Pause.Notify"}
                              : Story{"Play.Start", "onMetaData", "Buffer.Full"}));
    EXPECT_NEAR(watched->metaData["duration"].toNumber(), 60, 0.1);
    EXPECT_EQ(watched->durationAt["Play.Start"], INFINITE) << "told before its metadata";
    EXPECT_EQ(watched->durationAt["onMetaData"], watched->metaData["duration"].toNumber());
    EXPECT_EQ(watched->metaData["height"].toNumber(), 360);
    EXPECT_GE(watched->bufferAt["Buffer.Full"], 1.999);
    EXPECT_TRUE(showsPicture());

    // The stream is still paused, so this seek ends with Seek.Complete and the time stays at 30
    // while 200 ms pass.
    stream->seek(30);
    EXPECT_THAT(storyUntil("Seek.Complete"), ElementsAre("Seek.Notify", "Buffer.Flush", "Seek.Complete"));
    EXPECT_EQ(watched->timeAt["Buffer.Flush"], 30);
    world->pass(200ms);
    EXPECT_NEAR(stream->time(), 30, 0.05);

    stream->resume();
    EXPECT_THAT(storyUntil("Buffer.Full"),
        ElementsAreArray(rtmp ? Story{"Unpause.Notify", "Play.Start", "Buffer.Full"} : Story{"Buffer.Full"}));
    EXPECT_TRUE(world->waitFor([&] { return stream->time() > 30.3; }));

    // Both seeks are announced, but the buffer fills only once, for the second target.
    stream->seek(50);
    stream->seek(10);
    EXPECT_THAT(storyUntil("Buffer.Full"), ElementsAre("Seek.Notify", "Seek.Notify", "Buffer.Full"));
    EXPECT_NEAR(watched->timeAt["Buffer.Full"], 10, 0.05);
}

TEST_P(StatusOrder, EndsAfterTheLastSampleAndGoesOnFromThere)
{
    // Only half a second is left after 59.5, less than the buffer time of 2 s, so Buffer.Full here
    // has to come from reaching the end of the data.
    watched->inside("onMetaData", [&] { stream->seek(59.5); });
    stream->play(nameOf(GetParam().file));
    Story expected = {"Play.Start", "onMetaData", "Seek.Notify", "Buffer.Full", "Buffer.Flush", "Play.Stop"};
    // RTMP adds Play.Complete between Buffer.Full and Buffer.Flush, two places before the end of
    // the list.
    if (rtmp)
        expected.insert(expected.end() - 2, "Play.Complete");
    EXPECT_THAT(storyUntil("Play.Stop"), ElementsAreArray(expected));
    EXPECT_NEAR(watched->timeAt["Buffer.Full"], 59.5, 0.05);
    EXPECT_NEAR(watched->timeAt["Play.Stop"], 60, 0.1);

    // A seek past the end goes to the last part of the programme and ends again. The stream is not
    // started anew, so the first two lines, Play.Start and onMetaData, drop out of the expected
    // story.
    stream->seek(1000);
    expected.erase(expected.begin(), expected.begin() + 2);
    EXPECT_THAT(storyUntil("Play.Stop"), ElementsAreArray(expected));
    EXPECT_GT(watched->bufferAt["Buffer.Full"], 0);

    stream->seek(0);
    EXPECT_THAT(storyUntil("Buffer.Full"), ElementsAre("Seek.Notify", "Buffer.Full"));

    stream->play2({.streamName = nameOf("sync-400.mp4"), .transition = PlayOptions::Transition::Reset});
    EXPECT_THAT(storyUntil("Buffer.Full"), ElementsAre("Play.Start", "onMetaData", "Buffer.Full"));
    EXPECT_NEAR(watched->timeAt["Buffer.Full"], 0, 0.1);
}

TEST_P(StatusOrder, AStartBeyondTheEndIsAnEndAndNoFailure)
{
    // The programme lasts 60 s, so a start at 90 has nothing to play and still stops at 60.
    stream->play2({.streamName = nameOf(GetParam().file), .transition = PlayOptions::Transition::Reset, .start = 90});
    EXPECT_THAT(storyUntil("Play.Stop"), testing::Not(testing::Contains("Play.Failed")));
    EXPECT_NEAR(watched->timeAt["Play.Stop"], 60, 0.1);
}

TEST_P(StatusOrder, ClosesSilentlyInsideANotificationAndCanPlayAgain)
{
    start();
    watched->inside("Seek.Notify", [&] { stream->close(); });
    stream->pause();
    stream->seek(20);
    // The result is dropped on purpose: this only clears the lines up to the close, so that the
    // empty story below covers what follows it.
    storyUntil("Seek.Notify");
    // The stream was already closed inside Seek.Notify; closing it a second time must be silent
    // too.
    stream->close();
    world->pass(300ms);
    EXPECT_THAT(watched->take(), IsEmpty());
    EXPECT_FALSE(showsPicture());
    // The time of the last seek outlives the close, while the picture and the buffer are gone.
    EXPECT_EQ(stream->time(), 20);
    EXPECT_EQ(stream->bufferLength(), 0);

    stream->play(nameOf("missing.mp4"));
    EXPECT_THAT(storyUntil("Play.StreamNotFound"), ElementsAre("Play.StreamNotFound"));
}

// The name of each setting becomes the last part of its test's name.
INSTANTIATE_TEST_SUITE_P(, StatusOrder,
    testing::Values(Setting{"ScriptedFile", false, false, "programme-400.mp4"},
        Setting{"ScriptedRtmp", false, true, "programme-400.mp4"}, Setting{"Mp4", true, false, "programme-400.mp4"},
        Setting{"Flv", true, false, "programme-400.flv"}, Setting{"Rtmp", true, true, "programme-400.mp4"}),
    [](const auto& info) { return info.param.name; });

} // namespace
