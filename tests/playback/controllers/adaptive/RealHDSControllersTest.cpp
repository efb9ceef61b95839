#include "playback/controllers/adaptive/AdaptiveOwner.h"
#include "runtime/base/Date.h"
#include "runtime/media/adaptive/AdaptiveStream.h"
#include "support/Origin.h"
#include "support/RealTime.h"
#include "support/TestCard.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

using namespace playback;
using namespace testing;

namespace {

class RealHdsControllers : public Test {
protected:
    /// Forgets the story once it holds the line.
    AssertionResult hears(std::string_view line)
    {
        const bool heard = loop.waitFor([&] { return owner.heard(line); });
        return AssertionResult(heard) << PrintToString(owner.trace.take());
    }

    bool progresses()
    {
        owner.progress = nullptr;
        return loop.waitFor([&] { return owner.progress != nullptr; });
    }

    runtime::Picture picture() const { return owner.element->stream()->pictures()->picture(); }

    support::RealTime loop;
    support::Origin origin;
    fixtures::AdaptiveOwner owner;
};

TEST_F(RealHdsControllers, ARecordingWithoutTimeCodesStartsOnceAtItsOffset)
{
    std::vector<int> framesAtStart;
    owner.onHeard = [&](std::string_view line) {
        if (line == "mediaStarted")
            framesAtStart.push_back(support::frameNumber(picture()));
    };
    owner.play(origin.url("/media/programme-hds/index.f4m"), false, 30);
    ASSERT_TRUE(progresses());
    EXPECT_GE(owner.timeS(), 30);
    EXPECT_THAT(owner.trace.lines(), Not(Contains(StartsWith("seek"))));
    EXPECT_EQ(owner.metaData->videoCodec, "h264");

    owner.controller->seekTo(59.5);
    ASSERT_TRUE(hears("mediaComplete"));
    EXPECT_THAT(framesAtStart, ElementsAre(AllOf(Ge(750), Lt(775))));
}

TEST_F(RealHdsControllers, ASeekBackLeavesTheLivePointAndASnapRejoinsIt)
{
    const auto secondsBehindTheClock = [&] {
        const double day = 86'400;
        return std::remainder(runtime::epochMs() / 1000 - owner.progress->currentTimeCodeInSeconds, day);
    };
    owner.play(origin.url("/live/index.f4m"), true);
    ASSERT_TRUE(loop.waitFor([&] { return owner.progress && owner.progress->currentTimeCode; }));
    EXPECT_TRUE(owner.progress->isSnappedToLive);
    EXPECT_NEAR(owner.progress->currentDuration, 600, 4);

    owner.controller->seekTo(300);
    EXPECT_TRUE(owner.heard("notLive"));
    ASSERT_TRUE(hears("seekNotify"));
    ASSERT_TRUE(progresses());
    EXPECT_FALSE(owner.progress->isSnappedToLive);
    EXPECT_NEAR(secondsBehindTheClock(), 300, 30);

    owner.controller->snapToLive();
    EXPECT_TRUE(owner.heard("snappedToLive"));
    ASSERT_TRUE(hears("seekNotify"));
    ASSERT_TRUE(progresses());
    EXPECT_TRUE(owner.progress->isSnappedToLive);
    EXPECT_NEAR(secondsBehindTheClock(), 12, 30);
}

TEST_F(RealHdsControllers, StepsDownOnAThrottledLink)
{
    constexpr std::size_t LINK_BYTES_PER_SECOND = 1200 * 125;
    support::TestServer server;
    server.handle("/*", [&](const support::TestServer::Request& request) {
        std::ifstream file(origin.mediaFolder() + "/programme-hds" + request.target, std::ios::binary);
        return support::TestServer::Reply{
            .body = std::string(std::istreambuf_iterator<char>(file), {}), .bytesPerSecond = LINK_BYTES_PER_SECOND};
    });
    owner.firstRung = 2;
    owner.play(server.url("/index.f4m"), false);
    ASSERT_TRUE(hears("mediaStarted"));
    EXPECT_EQ(owner.metaData->height, 720);

    ASSERT_TRUE(hears("switchComplete"));
    EXPECT_LT(owner.metaData->bitrate, 1200);
    EXPECT_TRUE(loop.waitFor([&] { return picture().size.height < 720; }));
}

} // namespace
