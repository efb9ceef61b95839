/*
 * Plays streams from a scripted server on a virtual clock and checks which notices come out, in
 * what order and at what stream time. The fixture's play() brings a stream one second into its
 * programme and discards the notices so far. From there a test changes the server or the stream,
 * and storyOf() lets time pass and hands over what was reported meanwhile. Actions given to
 * inside() run within a notification, which is how the tests reach calls made back into a stream
 * that is still reporting.
 */
#include "runtime/media/Sound.h"
#include "runtime/playing/WatchedStream.h"
#include "support/ScriptedMedia.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class MediaStreamTest : public testing::Test {
protected:
    // The 10 ms let the connect finish, because watched->stream, used straight after, exists only
    // once it has succeeded. The reference returned is good for as long as watched holds the
    // stream.
    MediaStream& play(Clip clip = {}, double bufferTime = 0.1)
    {
        server.serves(std::move(clip));
        watched->connection->connect("rtmp://cdn/app");
        clock.advance(10ms);
        watched->stream->setBufferTime(bufferTime);
        watched->stream->play("low");
        clock.advance(1s);
        watched->take();
        return *watched->stream;
    }

    // Taking empties the log, so each call returns only what was reported since the last one. A
    // span of 0s shows what is due at once.
    std::vector<std::string> storyOf(Milliseconds span)
    {
        clock.advance(span);
        return watched->take();
    }

    VirtualTime clock;
    ScriptedMedia media;
    // Refers into media, so it has to be declared after it. Destruction runs the other way round:
    // the watched stream goes first and the clock last.
    ScriptedServer& server = media.server("cdn");
    std::shared_ptr<WatchedStream> watched = make<WatchedStream>();
};

TEST_F(MediaStreamTest, AConnectEndsInOneStatusUnlessItIsCancelled)
{
    server.refuses(status::CONNECT_REJECTED);
    watched->connection->connect("rtmp://cdn/app");
    EXPECT_THAT(storyOf(1s), ElementsAre("Connect.Rejected"));
    EXPECT_THROW(make<MediaStream>(watched->connection), std::invalid_argument);

    // Connecting does not complete within the call, so the close still comes in time to cancel it,
    // and no stream appears even after a second.
    watched->connection->connect(std::nullopt);
    EXPECT_FALSE(watched->connection->connected());
    watched->connection->close();
    clock.advance(1s);
    EXPECT_EQ(watched->stream, nullptr);
}

TEST_F(MediaStreamTest, ServerCallsAreAnsweredAndAThrowingClientIsAnAsyncError)
{
    Trace errors;
    errors.watch(*watched->connection, {AsyncErrorEvent::ASYNC_ERROR});
    play();
    watched->inside("onBWDone", [] { throw std::runtime_error("no"); });
    server.call("onBWCheck");
    server.call("onBWDone");
    server.drop();
    EXPECT_THAT(storyOf(1s), ElementsAre("onBWCheck", "onBWDone", "Connect.Closed"));
    // The call that throws is answered too, with an empty value, and the throw neither ends the
    // connection nor hides the later close.
    EXPECT_THAT(server.answers(), ElementsAre(Value(7), Value()));
    EXPECT_THAT(errors.lines(), ElementsAre("asyncError"));
}

TEST_F(MediaStreamTest, RunsDryAndWaitsForItsBufferTime)
{
    auto& stream = play({.durationS = 600});
    server.stall();
    stream.setBufferTime(30);
    // A stalled server adds nothing, so the playhead must stop exactly where the buffered media
    // ends.
    const double dryAtS = stream.time() + stream.bufferLength();
    EXPECT_THAT(storyOf(Seconds(stream.bufferLength() + 1)), ElementsAre("Buffer.Empty"));
    EXPECT_NEAR(stream.time(), dryAtS, 1e-6);
    EXPECT_EQ(watched->bufferAt["Buffer.Empty"], 0);
    EXPECT_THAT(media.audibleVolumes(), IsEmpty());

    // 800 kilobits are 100,000 bytes a second, the rate expected below. Five seconds of that do
    // not fill a buffer time of 30, but they suffice for 4, so lowering it reports Buffer.Full
    // without further time passing.
    server.setLinkKbps(800).flow();
    EXPECT_THAT(storyOf(5s), IsEmpty());
    stream.setBufferTime(4);
    EXPECT_THAT(storyOf(0s), ElementsAre("Buffer.Full"));
    EXPECT_NEAR(stream.info().maxBytesPerSecond, 100'000, 5000);
}

TEST_F(MediaStreamTest, ReadsAheadBeyondItsBufferTimeButNotWithoutBound)
{
    auto& stream = play({.durationS = 3600});
    EXPECT_THAT(storyOf(100s), IsEmpty());
    EXPECT_NEAR(stream.bufferLength(), 40, 1);

    // 120 s is more than the 40 s read ahead above, so that limit must give way to a longer buffer
    // time, or Buffer.Full would never come.
    stream.setBufferTime(120);
    stream.seek(1000);
    EXPECT_THAT(storyOf(10s), ElementsAre("Seek.Notify", "Buffer.Full"));
}

TEST_F(MediaStreamTest, ASwitchCompletesOnceAtThePlayheadOrAtASeek)
{
    auto& stream = play();
    server.lacks("missing");
    stream.play2({.streamName = "missing"});
    stream.play2({.streamName = "high"});
    EXPECT_THAT(storyOf(500ms), ElementsAre("Play.Failed", "Play.Transition"));
    EXPECT_THAT(storyOf(5s), ElementsAre("Play.TransitionComplete"));
    // The switch is asked for at about 1 s and takes over at 6 s, on the picture's own time and
    // not when the new data arrives.
    EXPECT_NEAR(watched->timeAt["Play.TransitionComplete"], 6, 0.002);

    // The seek interrupts a switch that has begun but not taken over. It completes the switch at
    // the new place, so the notice comes once, between the seek and the refill.
    watched->inside("Play.Transition", [&] { stream.seek(30); });
    stream.play2({.streamName = "low"});
    EXPECT_THAT(storyOf(10s), ElementsAre("Play.Transition", "Seek.Notify", "Play.TransitionComplete", "Buffer.Full"));
}

TEST_F(MediaStreamTest, ALoopingSeekCancelsTheRestOfTheEnd)
{
    auto& stream = play({.durationS = 3});
    watched->inside("Play.Complete", [&] { stream.seek(0); });
    EXPECT_THAT(storyOf(3s), ElementsAre("Play.Complete", "Seek.Notify", "Buffer.Full"));
    // The second end runs through to Play.Stop, so the seek given to inside() acts only once.
    // Afterwards no timer may be left on the clock.
    EXPECT_THAT(storyOf(60s), ElementsAre("Play.Complete", "Buffer.Flush", "Play.Stop"));
    EXPECT_TRUE(clock.idle());
}

TEST_F(MediaStreamTest, ASwitchAtTheEndTakesNothingOfItAway)
{
    auto& stream = play({.durationS = 3});
    server.lacks("missing");
    watched->inside("Play.Complete", [&] { stream.play2({.streamName = "missing"}); });
    EXPECT_THAT(storyOf(10s), ElementsAre("Play.Complete", "Buffer.Flush", "Play.Stop", "Play.Failed"));
}

TEST_F(MediaStreamTest, AFloodOfNewsIsNotKeptWithoutBound)
{
    play();
    // The clock stands still during the loop, so the statuses pile up undelivered. Some must
    // arrive, but fewer than half.
    for (int count = 0; count < 3000; ++count)
        server.sendStreamStatus(status::PLAY_INSUFFICIENT_BANDWIDTH);
    EXPECT_THAT(storyOf(1s).size(), testing::AllOf(testing::Gt(0), testing::Lt(1500)));
}

TEST_F(MediaStreamTest, ARefusedSeekPlaysOnFromWhereItWas)
{
    auto& stream = play();
    const double beforeS = stream.time();
    server.refusesNextSeek(status::SEEK_INVALID_TIME);
    stream.seek(30);
    EXPECT_THAT(storyOf(1s), ElementsAre("Seek.Notify", "Seek.InvalidTime", "Buffer.Full"));
    // No time passes between reading beforeS and seeking, so exact equality holds. Seek.Notify has
    // already been reported when the refusal arrives.
    EXPECT_EQ(watched->timeAt["Buffer.Full"], beforeS);
}

TEST_F(MediaStreamTest, ALiveStreamStopsWhenItsPublisherLeaves)
{
    play({.live = true}, 8);
    server.unpublish();
    EXPECT_THAT(storyOf(5s), IsEmpty());
    EXPECT_THAT(storyOf(10s), ElementsAre("Play.Stop"));
}

TEST_F(MediaStreamTest, ItsOwnerMayLetGoInsideANotification)
{
    play();
    // Drops the stream while it is still notifying. It has to get through that call, and then
    // neither report nor sound again.
    watched->inside("Seek.Notify", [&] { watched->stream.reset(); });
    watched->stream->seek(5);
    EXPECT_THAT(storyOf(1s), ElementsAre("Seek.Notify"));
    EXPECT_THAT(media.audibleVolumes(), IsEmpty());
}

TEST_F(MediaStreamTest, StoppingAllSoundsIsSilentAndSparesStreams)
{
    // The two volumes differ, so the list of audible volumes tells the stream from the sound.
    play({.durationS = 20}).setSoundVolume(0.25);
    const auto sound = make<Sound>();
    sound->load("http://cdn/a.mp3");
    const auto channel = sound->play(5000, 0.5);
    Trace trace;
    trace.watch(*channel, {SoundChannel::SOUND_COMPLETE});
    clock.advance(2s);
    EXPECT_THAT(media.audibleVolumes(), ElementsAre(0.25, 0.5));

    SoundChannel::stopAll();
    const double stoppedAtMs = channel->positionMs();
    EXPECT_THAT(media.audibleVolumes(), ElementsAre(0.25));
    clock.advance(60s);
    EXPECT_THAT(trace.lines(), IsEmpty());
    EXPECT_EQ(channel->positionMs(), stoppedAtMs);
}

} // namespace
