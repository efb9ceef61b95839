/*
 * Plays the host's part in a cast: it asks for one with castItem, then writes the device's reports
 * into the store, where the player picks them up. While a cast is on, commands go out to the host
 * as events with a "cc" prefix and the local picture is hidden. When a report says that casting is
 * over, the local player takes the item back at the time the device had reached. The tests compare
 * state, events and local sound along that path.
 */
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/FacadeTest.h"
#include "player/records/ChromecastInfo.h"

namespace player {
namespace {

using namespace testing;
using runtime::Value;

struct Casting : FacadeTest {
    void requestCast(std::string_view id = "p01")
    {
        call("castItem", Value::record({{"identifier", id}, {"duration", 60}}));
    }

    void report(bool casting, std::string_view deviceState, Fields more = {})
    {
        // Each report is a new record, so a time or volume that is left out here is not carried
        // over from the report before.
        const auto info = std::make_shared<ChromecastInfo>(Value::record(more));
        info->casting = casting;
        info->lastStateUpdate = deviceState;
        store().setData(ApplicationContext::CHROMECAST_INFO, info, true);
    }

    void castAt(double time)
    {
        requestCast();
        report(true, "PLAYING", {{"currentTime", time}});
        // Drops the events of the start, so that a test sees only what follows the cast.
        trace.take();
    }
};

TEST_F(Casting, TheHostCastsAnItemDrivesItAndHandsItBack)
{
    load({}, {{"autoPlay", true}, {"sessionID", "S"}});
    const auto picture = facade->displayObject();
    requestCast();
    EXPECT_EQ(runtime::describe(payloadOf("ccRequest")),
        R"({sessionID: "S", volume: 0.7, mediatorIdentifer: "p01", playerState: "PLAYING"})");
    EXPECT_THAT(origin.media.audibleVolumes(), IsEmpty());

    report(true, "BUFFERING", {{"floatVolume", 0.5}});
    report(true, "PLAYING", {{"currentTime", 10}});
    clock.advance(2s);
    // The device reported 10 once. The player counts on by itself between reports, which gives 12
    // after two seconds.
    EXPECT_EQ(currentTime(), 12);
    EXPECT_EQ(facade->floatVolume(), 0.5);
    EXPECT_FALSE(picture->visible());
    EXPECT_THAT(trace.take(), ElementsAre("ccRequest", "waiting", "waiting", "volumechange", "playing", "playing"));

    call("pause");
    report(true, "PAUSED");
    call("currentTime", 30);
    // Volumes are limited to 1 before they go to the device, as the ccVolume payload shows.
    call("volume", 1.7);
    SimpleEventBus::dispatchEvent(ControlBarEvent(ControlBarEvent::TOGGLE_SUBTITLES_ON));
    call("play");
    report(true, "PLAYING");
    clock.advance(1s);
    // The last report carried no time, so the count goes on from the seek to 30 that was made
    // during the pause.
    EXPECT_EQ(currentTime(), 31);
    EXPECT_EQ(payloadOf("ccSeek")["seekTime"], 30);
    EXPECT_EQ(payloadOf("ccVolume")["floatVolume"], 1);
    EXPECT_THAT(trace.take(),
        ElementsAre("ccPause", "pause", "ccSeek", "volumechange", "ccVolume", "ccSubsOn", "ccPlay", "playing"));

    report(false, "STOPPED");
    clock.advance(2s);
    // The last two states are the handover: the local player waits while it takes the item back
    // and then rests in PAUSED instead of playing on.
    EXPECT_THAT(states.take(),
        ElementsAre("BLOCKED_BY_CASTING", "WAITING", "PLAYING", "PAUSED", "WAITING", "PLAYING", "WAITING", "PAUSED"));
    EXPECT_TRUE(picture->visible());
    EXPECT_NEAR(currentTime(), 31, 0.3);

    SimpleEventBus::dispatchEvent(ControlBarEvent(ControlBarEvent::TOGGLE_SUBTITLES_OFF));
    call("play");
    clock.advance(1s);
    // The volume set during the cast now holds for the local player, and neither the subtitle
    // switch nor play reaches the device any more.
    EXPECT_THAT(origin.media.audibleVolumes(), ElementsAre(1));
    EXPECT_THAT(trace.take(), Each(Not(StartsWith("cc"))));
}

TEST_F(Casting, ACastThatStopsNearTheEndHasPlayedTheItem)
{
    startPlaying();
    // With 57 of 60 seconds played, the end of the cast counts as the end of the item, although
    // the device stopped 3 seconds early.
    castAt(57);
    report(false, "FINISHED");
    EXPECT_THAT(trace.take(), ElementsAre("ended", "playlistEnded"));

    clock.advance(5s);
    call("play");
    clock.advance(600ms);
    EXPECT_EQ(state(), "PLAYING");
    // Playing again starts from the beginning and not from 57.
    EXPECT_LT(currentTime(), 0.7);
}

TEST_F(Casting, AnItemThatNeverPlayedHereResumesWhereTheDeviceWas)
{
    load();
    castAt(20);
    report(false, "STOPPED");
    EXPECT_EQ(state(), "PAUSED");

    facade->toggle();
    clock.advance(1s);
    EXPECT_EQ(state(), "PLAYING");
    EXPECT_NEAR(currentTime(), 20.5, 0.6);
}

TEST_F(Casting, NoAttemptLeavesThePlayerDeaf)
{
    // Each way out starts in BLOCKED_BY_CASTING and has to end in PLAYING, because the next
    // attempt starts from there. The last one ends with a cast still on.
    const std::function<void()> waysOut[]{
        [&] {
            report(false, "ERROR");
            facade->toggle();
        },
        [&] { call("play"); },
        [&] {
            report(true, "PLAYING");
            requestCast("another");
            report(true, "PLAYING");
        },
    };
    startPlaying();
    for (const auto& wayOut : waysOut) {
        requestCast();
        clock.advance(1s);
        ASSERT_EQ(state(), "BLOCKED_BY_CASTING");
        wayOut();
        clock.advance(1s);
        EXPECT_EQ(state(), "PLAYING");
    }
}

TEST_F(Casting, ALoadInterruptsAnAttemptAndACast)
{
    startPlaying();
    requestCast();
    startPlaying();
    EXPECT_EQ(heard["ccInterrupt"], 1);

    castAt(20);
    request(origin.publish());
    // The device is released before the old item is aborted. The new item then starts near 0, not
    // at the 20 seconds of the cast.
    EXPECT_THAT(trace.take(), ElementsAre("ccInterrupt", "abort", "playlistLoading"));
    clock.advance(1s);
    EXPECT_EQ(state(), "PLAYING");
    EXPECT_LT(currentTime(), 1);
}

TEST_F(Casting, DestroyInsideACastReleasesBothPlayers)
{
    startPlaying();
    requestCast();
    // The destroy runs inside the "playing" event that the report below sets off, so the player is
    // taken down while it is still handling that report.
    answer("playing", [&] { call("destroy"); });
    report(true, "PLAYING", {{"floatVolume", 0.2}});
    trace.take();

    SimpleEventBus::dispatchEvent(ControlBarEvent(ControlBarEvent::TOGGLE_SUBTITLES_ON));
    requestCast();
    EXPECT_TRUE(comeToRest());
    EXPECT_THAT(trace.take(), IsEmpty());
    EXPECT_EQ(origin.cdn("first").openConnections(), 0);
}

} // namespace
} // namespace player
