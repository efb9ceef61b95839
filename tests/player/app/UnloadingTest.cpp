/*
 * Checks that an unloaded player is gone for good: it makes no sound, sends no events or requests,
 * and leaves no timers, connections, children or input listeners behind. The parameterised test
 * unloads from inside a host event, while the player is still busy with the work that raised it.
 * The others unload during an unanswered request and after a destroy call.
 */
#include "player/fixtures/WholePlayerTest.h"
#include "runtime/display/InputEvents.h"

#include <gmock/gmock.h>

namespace player {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Unloading : WholePlayerTest {
    void expectSilence()
    {
        EXPECT_THAT(media.audibleVolumes(), IsEmpty());
        const auto eventCount = events.size();
        http.forgetRequests();
        clock.advance(120s);
        EXPECT_EQ(events.size(), eventCount);
        EXPECT_THAT(http.urls(), IsEmpty());
        EXPECT_EQ(media.server().openConnections(), 0);
    }

    void expectNothingLeft()
    {
        // What was under way on the loop may still find that its owner is gone.
        stage.runFrames(3);
        // This has to come before expectSilence(), which advances the clock by 120 s and could let
        // a leftover timer run out unseen.
        EXPECT_TRUE(clock.idle());
        EXPECT_EQ(http.pending(), 0);
        EXPECT_EQ(stage->childCount(), 0);
        for (const auto type : {runtime::PointerEvent::MOVE, runtime::KeyEvent::DOWN, runtime::StageEvent::RESIZE})
            EXPECT_FALSE(stage->hasEventListener(type)) << type;
        expectSilence();
    }
};

struct UnloadingInside : Unloading, testing::WithParamInterface<std::string> {};

TEST_P(UnloadingInside, LeavesNothingBehind)
{
    bool unloaded = false;
    std::weak_ptr<ApplicationContext> shared;
    // The flag is set only after unload() returns, so events sent during unloading are accepted
    // and later ones are not.
    onEvent = [&](const HostEvent& event) {
        EXPECT_FALSE(unloaded) << event.type;
        if (event.type == GetParam()) {
            unload();
            unloaded = true;
        }
    };
    launch();
    // Some events already come during launch(), and then there is no context left to take. The
    // weak pointer stays empty, which also counts as expired.
    if (!unloaded) {
        shared = context();
        stage.moveTo({600, 100});
        load({.clip = {.durationS = 3}}, {{"autoPlay", true}});
    }
    for (int frame = 0; frame < 600 && !unloaded; ++frame)
        stage.runFrames();

    ASSERT_TRUE(unloaded);
    EXPECT_TRUE(shared.expired());
    expectNothingLeft();
}

// The event also names the test, so it must consist of characters that GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Event, UnloadingInside,
    testing::Values("uiinfo", "initialised", "uiactive", "abort", "playlistLoading", "playlistLoaded",
        "mediaItemChanged", "waiting", "loadedmetadata", "canplay", "playing", "timeupdate", "ended", "playlistEnded"),
    [](const auto& info) { return info.param; });

TEST_F(Unloading, EndsTheWaitForATranslation)
{
    http.answerPrefix("http://", support::HttpAnswer::silence());
    launch({{"lang", "cy"}});
    unload();
    expectNothingLeft();
}

TEST_F(Unloading, DestroyInsidePlayingEndsPlaybackForGood)
{
    onEvent = [this](const HostEvent& event) {
        if (event.type == "playing")
            call("destroy");
    };
    launch();
    load({}, {{"autoPlay", true}});
    // None of these calls may revive or report anything, the second destroy included.
    for (const auto* name : {"play", "pause", "stop", "destroy"})
        call(name);
    clock.advance(5s);

    EXPECT_THAT(heard({"playing", "pause"}), ElementsAre("playing"));
    expectSilence();
    unload();
    expectNothingLeft();
}

} // namespace
} // namespace player
