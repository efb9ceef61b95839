/*
 * Plays a bitrate ladder in real time from an origin server through a proxy, and waits until the
 * rate and the picture show the expected rung. The tests disturb the link or kill the server once
 * the fixture is up, so outcomes are awaited with a condition and not timed.
 */
#include "LadderPlayer.h"
#include "runtime/display/PictureSource.h"
#include "runtime/media/MediaStream.h"
#include "support/Origin.h"
#include "support/RealTime.h"
#include "support/RtmpProxy.h"
#include "support/TestDeployment.h"

#include <gmock/gmock.h>

using namespace playback;
using namespace testing;
using Cdn = support::Origin::Cdn;

namespace {

class RealSwitching : public Test {
protected:
    void play(std::size_t rung)
    {
        player.play(rung);
        ASSERT_TRUE(loop.waitFor([this] { return player.owner.heard("mediaStarted"); }));
    }

    // The picture width tells which rung has reached the display, which may lag behind the rate
    // the player reports. It needs a live stream, so call it after play().
    bool shows(int width) const { return player.owner.stream.lock()->pictures()->picture().size.width == width; }

    // The order matters: the deployment and the proxy take their addresses from the origin, and
    // the player is destroyed before the servers it talks to.
    support::RealTime loop;
    support::Origin origin;
    support::TestDeployment deployment{{"hosts.networkStatus", "127.0.0.1:" + std::to_string(origin.httpPort())}};
    support::RtmpProxy link{origin.address(Cdn::Primary), origin.spareAddress()};
    fixtures::LadderPlayer player{origin.spareAddress()};
};

TEST_F(RealSwitching, ClimbsFromTheLowestRungToTheHighestOnAFastLink)
{
    play(0);
    EXPECT_TRUE(shows(640));
    EXPECT_TRUE(loop.waitFor([this] { return player.playingRate() == 1500 && shows(1280); }))
        << PrintToString(player.trace.lines());
}

TEST_F(RealSwitching, StepsDownOnAThrottledLink)
{
    link.throttle(90'000);
    play(2);
    EXPECT_TRUE(shows(1280));
    EXPECT_TRUE(loop.waitFor([this] { return player.playingRate() == 400 && shows(640); }))
        << PrintToString(player.trace.lines());
}

TEST_F(RealSwitching, ReportsADroppedConnectionAndThenFindsTheNetwork)
{
    player.settings->abrEnabled = false;
    play(0);
    origin.kill(Cdn::Primary);

    ASSERT_TRUE(loop.waitFor([this] { return player.trace.count(NetworkStatusEvent::NETWORK_UP) > 0; }));
    // A dropped connection must give one error line in all, and that line is 3011.
    EXPECT_THAT(player.owner.trace.lines(), Contains(StartsWith("error")).Times(1));
    EXPECT_TRUE(player.owner.heard("error 3011"));
}

} // namespace
