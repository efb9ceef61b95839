/*
 * Runs controllers from the factory against a local origin in real time, with real streams, files
 * and pictures. A test starts playback with playStream() or playFile(), waits with until() or
 * reaches(), and checks the traced lines. The machine sets the pace, so most waits are for a line
 * or a position, and until() empties the trace so that the next call sees only newer lines.
 */
#include "playback/controllers/PlaybackControllerFactory.h"
#include "playback/fixtures/ControllerOwner.h"
#include "playback/model/SupplierData.h"
#include "runtime/base/ScopeExit.h"
#include "runtime/display/PictureSource.h"
#include "runtime/media/MediaStream.h"
#include "support/LoopbackListener.h"
#include "support/Origin.h"
#include "support/RealTime.h"
#include "support/TestCard.h"

#include <gmock/gmock.h>

#include <atomic>

using namespace playback;
using namespace testing;

namespace {

// Turns seconds into picture numbers counted from 0: 30 s is picture 750, and the last picture of
// 60 s is 1499.
constexpr int FRAME_RATE = 25;

class RealControllers : public Test {
protected:
    void playStream(std::string_view supplier, const std::string& server, double offsetS)
    {
        connection->protocol = "rtmp";
        connection->server = server;
        connection->application = "ondemand";
        connection->identifier = "mp4:programme-400.mp4";
        connection->authString = "a=1";
        owner.adopt(PlaybackControllerFactory::createPlaybackControllerFromSupplier(supplier));
        controller().playSupplierConnection(connection, offsetS);
    }

    void playFile(std::string_view name)
    {
        connection->isProgressive = true;
        connection->href = origin.url("/media/" + std::string(name));
        // The ending of the name decides the second argument: true for an .mp3, false for anything
        // else.
        owner.adopt(
            PlaybackControllerFactory::createPlaybackControllerFromSupplier("http", name.ends_with(".mp3"), true));
        controller().playSupplierConnection(connection);
    }

    /// Leaves out buffering and loading, which fall wherever a busy machine puts them.
    std::vector<std::string> until(std::string_view line)
    {
        // A timeout marks the test as failed but does not end it; the lines traced so far are
        // still returned.
        EXPECT_TRUE(loop.waitFor([&] { return owner.heard(line); })) << "no " << line;
        auto lines = owner.trace.take();
        std::erase_if(lines, [](const auto& each) { return each.starts_with("buffer") || each.starts_with("bytes"); });
        return lines;
    }

    bool reaches(double timeS)
    {
        return loop.waitFor([&] { return owner.timeS() >= timeS; });
    }

    // Call it only while the stream exists, since the owner's pointer to it is weak.
    int shownFrame() const { return support::frameNumber(owner.stream.lock()->pictures()->picture()); }
    IPlaybackController& controller() const { return *owner.controller; }

    // The loop and the origin are declared before the owner, so they outlive it at teardown.
    support::RealTime loop;
    support::Origin origin;
    std::shared_ptr<SupplierConnection> connection = std::make_shared<SupplierConnection>();
    fixtures::ControllerOwner owner;
};

TEST_F(RealControllers, AStreamStartsAtItsOffsetAndCompletesOnceAfterItsLastPicture)
{
    std::map<std::string, int> frameAt;
    // The picture is read inside the event, because a moment later it may have moved on. emplace()
    // keeps the first reading for each line.
    owner.onHeard = [&](std::string_view line) {
        if (line.starts_with("media"))
            frameAt.emplace(line, shownFrame());
    };
    playStream("akamai", origin.address(support::Origin::Cdn::Primary), 30);
    EXPECT_THAT(
        until("mediaStarted"), ElementsAre("connectionAttempted", "connect_success", "metaData", "mediaStarted"));
    EXPECT_NEAR(frameAt["mediaStarted"], 30 * FRAME_RATE, 1);
    ASSERT_TRUE(reaches(31));

    controller().seekTo(58);
    EXPECT_THAT(until("mediaComplete"), ElementsAre("seek 58", "seekNotify", "mediaComplete"));
    EXPECT_EQ(frameAt["mediaComplete"], 60 * FRAME_RATE - 1);
    // Another second without a line shows that completion is not repeated.
    loop.pass(1s);
    EXPECT_THAT(owner.trace.lines(), IsEmpty());

    const auto asked = [](const char* method, const char* target) {
        return Contains(
            AllOf(Field(&support::OriginRequest::method, method), Field(&support::OriginRequest::target, target)));
    };
    // The authString goes out twice: behind the application on connect and behind the identifier
    // on play.
    EXPECT_THAT(origin.requests(), AllOf(asked("connect", "ondemand?a=1"), asked("play", "mp4:programme-400.mp4?a=1")));
}

TEST_F(RealControllers, ASilentServerTimesOutAndIsLeftNoSocket)
{
    // Atomic, so that the handler may count on another thread than the one that asserts.
    std::atomic<int> accepted = 0;
    std::atomic<int> closed = 0;
    const support::LoopbackListener silent(
        [&](int socket) {
            ++accepted;
            // The loop below has no exit of its own. The handler leaves it only by an exception,
            // and this counts the connection on the way out.
            const runtime::ScopeExit count([&] { ++closed; });
            for (;;)
                support::receiveSome(socket, 4096);
        },
        origin.spareAddress(), 1935);

    playStream("generic", origin.spareAddress(), 0);
    EXPECT_THAT(until("error 3008"), ElementsAre("connectionAttempted", "error 3017", "error 3008"));
    EXPECT_GT(accepted, 0);
    // Closing may lag behind the error, so it is awaited, and it has to happen for every
    // connection accepted, not just one.
    EXPECT_TRUE(loop.waitFor([&] { return closed == accepted; }));
}

TEST_F(RealControllers, AFilePlaysSeeksWhilePausedAndStopsWithoutCompleting)
{
    playFile("programme-400.mp4");
    EXPECT_THAT(until("mediaStarted"), ElementsAre("connect_success", "metaData", "mediaStarted"));
    EXPECT_EQ(owner.metaData->videoCodec, "h264");
    EXPECT_EQ(owner.metaData->audioCodec, "aac");
    EXPECT_EQ(owner.metaData->width, 640);
    ASSERT_TRUE(reaches(0.5));

    controller().pause();
    controller().seekTo(40);
    EXPECT_THAT(until("forceRedraw"), ElementsAre("paused", "seek 40", "seekNotify", "forceRedraw"));
    // Exact values can be expected because playback is paused: 40 s is picture 1000.
    EXPECT_EQ(owner.timeS(), 40);
    EXPECT_EQ(shownFrame(), 40 * FRAME_RATE);

    controller().resume();
    ASSERT_TRUE(reaches(40.5));
    controller().stop();
    loop.pass(1s);
    // This fetches the whole story since the redraw. With "resumed" alone in it, stop() has led to
    // neither a completion nor an error.
    EXPECT_THAT(until("resumed"), ElementsAre("resumed"));
}

TEST_F(RealControllers, AMissingFileIsAnError)
{
    playFile("missing.mp4");
    EXPECT_THAT(until("error 3003"), ElementsAre("connect_success", "error 3003"));
    // The same connection object serves again with a new href and a new controller. Here no
    // "connect_success" comes before the error.
    playFile("missing.mp3");
    EXPECT_THAT(until("error 3050"), ElementsAre("error 3050"));
}

TEST_F(RealControllers, AnMP3PlaysPausesSeeksAndEnds)
{
    playFile("programme.mp3");
    // playFile() gives no duration, so the whole file is awaited before the duration is read.
    ASSERT_TRUE(loop.waitFor([this] { return owner.heard("bytesLoadedComplete") && owner.timeS() >= 0.5; }));
    EXPECT_THAT(until("mediaStarted"), Contains("mediaStarted").Times(1));
    EXPECT_EQ(owner.metaData->duration, 60);

    controller().pause();
    controller().seekTo(58);
    controller().resume();
    EXPECT_THAT(
        until("mediaComplete"), ElementsAre("paused", "paused", "seek 58", "seekNotify", "resumed", "mediaComplete"));
    EXPECT_GE(owner.timeS(), 58);
}

} // namespace
