/*
 * Launches the whole player against a simulated host, page and network and checks what the
 * container sets up: the first events to the host, the launch parameters, the order of the layers
 * and the guard on playback. Tests act through host calls or launch values and read the result
 * from recorded events, the data store or the display tree. Timed behaviour runs on the virtual
 * clock, so a check just before and at a deadline is exact.
 */
#include "player/app/ApplicationContainer.h"

#include "player/beacons/PexaLogger.h"
#include "player/beacons/StatsLogger.h"
#include "player/facade/PlayerMediator.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/StatsData.h"
#include "player/records/UIOptions.h"

#include <gmock/gmock.h>

namespace player {
namespace {

using runtime::Value;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct Container : WholePlayerTest {
    // Compares positions among siblings, where the lower index is drawn underneath. Both
    // containers must have the same parent, as it is taken from the first.
    bool liesBelow(std::string_view lower, std::string_view upper) const
    {
        const auto root = find(lower)->parent();
        return root->childIndex(find(lower)) < root->childIndex(find(upper));
    }
};

TEST_F(Container, TellsASilentHostTwiceThatItIsInitialised)
{
    onEvent = [this](const HostEvent& event) {
        if (event.type == "initialised")
            trace.add(runtime::numberText(clock.now().count()));
    };
    launch();
    clock.advance(10s);

    // With no call from the host the event is repeated once, after 1000 ms. The idle clock at the
    // end shows that no further repeat is planned.
    EXPECT_THAT(trace.lines(), ElementsAre("0", "1000"));
    EXPECT_THAT(
        last("initialised").keys(), ElementsAre("version", "core", "common", "mobile", "components", "dorvakbase"));
    EXPECT_TRUE(clock.idle());
}

TEST_F(Container, AHostThatAnswersAtOnceHearsItOnce)
{
    onEvent = [this](const HostEvent& event) {
        if (event.type == "initialised")
            call("anything");
    };
    launch();
    clock.advance(10s);

    EXPECT_THAT(heard({"initialised"}), SizeIs(1));
}

TEST_F(Container, WaitsForTheTranslation)
{
    http.answerPrefix("http://", support::HttpAnswer::silence());
    launch({{"lang", "cy"}});
    // The request for the translation stays unanswered, so the player holds back its first event
    // for 2000 ms and then starts without it.
    clock.advance(1999ms);
    EXPECT_THAT(events, IsEmpty());

    clock.advance(1ms);
    EXPECT_THAT(heard({"initialised"}), SizeIs(1));
}

TEST_F(Container, TakesTheEventFunctionAndTheDisplayFromTheLaunch)
{
    launchInPage("http://www.ordwyn.localhost/",
        {{"jsCallbackMethod", "page.hear"}, {"domId", "left"}, {"forceFullScreen", "true"}});

    EXPECT_EQ(page->calls().back().function, "page.hear");
    EXPECT_EQ(page->calls().back().arguments.front(), Value("left"));
    // Forced full screen changes the size of the display, while the media size stays at 640 by
    // 360.
    EXPECT_EQ(describe(Value(store().getData(ApplicationContext::DISPLAY_INFO))),
        "{x: 0, y: 0, width: 1920, height: 1080, isFullscreen: true, mediaWidth: 640, mediaHeight: 360}");
}

TEST_F(Container, SwitchesEventLoggingByTheLaunch)
{
    const auto enabledBy = [this](Fields parameters) {
        launch(parameters);
        return PexaLogger::ENABLED;
    };
    EXPECT_FALSE(enabledBy({{"enablePexaReporting", false}}));
    // An empty value counts as switched on. noTracking overrides it, whether given as text or as a
    // boolean.
    EXPECT_TRUE(enabledBy({{"enablePexaReporting", ""}}));
    EXPECT_FALSE(enabledBy({{"enablePexaReporting", "true"}, {"noTracking", "true"}}));
    EXPECT_FALSE(enabledBy({{"noTracking", true}}));
}

TEST_F(Container, CompletesTheBaseOfTheUsageBeacons)
{
    // The address the player is loaded from decides the environment, here "test".
    launch({}, "https://static.test.ordwyn.localhost/vantor.so");
    EXPECT_EQ(StatsLogger::statsData()->daxBaseURL, "https://usage.ordwyn.localhost/ordwyn/test/s?");

    store().setData(ApplicationContext::STATS_DATA,
        std::make_shared<StatsData>(Value::record({{"daxBaseURL", "http://own/{STATS_ENVIRONMENT_TOKEN}?"}})), true);
    // The environment token is also filled in for data that replaces the first set after the
    // launch.
    EXPECT_EQ(StatsLogger::statsData()->daxBaseURL, "http://own/test?");
}

TEST_F(Container, OrdersTheLayersByTheLookOptions)
{
    launch();
    // Applying the same options twice must leave the order as it is; a plain swap of the layers
    // would undo itself in the second round.
    for (int repeat = 0; repeat < 2; ++repeat) {
        callJson("setUIOptions", R"({"miniMode": {"enabled": true}, "subtitles": {"position": 1}})");
        EXPECT_TRUE(liesBelow("controlsContainer", "bufferContainer"));
        EXPECT_TRUE(liesBelow("pluginContainer", "subtitlesContainer"));
    }

    callJson("setUIOptions", R"({"miniMode": {"enabled": false}, "subtitles": {"position": 0}})");
    EXPECT_TRUE(liesBelow("bufferContainer", "controlsContainer"));
    EXPECT_TRUE(liesBelow("subtitlesContainer", "pluginContainer"));
}

TEST_F(Container, KeepsTheHitAreaAsLargeAsTheStage)
{
    launch();
    stage.resize({800, 450});
    EXPECT_EQ(find("hitAreaContainer")->bounds(), (runtime::Rectangle{0, 0, 800, 450}));
}

TEST_F(Container, AForeignPageCannotLeaveTheEmbeddedMode)
{
    launchInPage("http://elsewhere.example/");
    callJson("setUIOptions", R"({"embedded": {"enabled": false}})");
    // The page lies outside the player's own host, so the option to switch embedding off has no
    // effect.
    EXPECT_TRUE(store().getData(ApplicationContext::UI_OPTIONS)->embedded->enabled);
}

TEST_F(Container, NoStartPassesThePin)
{
    // Three ways to start: the host's play, a seek before playback, and the toggle called on the
    // mediator without going through the host. Each gets a newly launched player.
    const std::function<void()> starts[]{
        [this] { call("play"); },
        [this] { call("currentTime", 20); },
        [this] { std::dynamic_pointer_cast<PlayerMediator>(context()->mediaPlayer())->toggle(); },
    };
    for (const auto& start : starts) {
        launch();
        callJson("setUIOptions", R"({"guidance": {"pinRequired": true}})");
        load({.guidance = "Strong language"});
        EXPECT_EQ(state(), "READY");

        start();
        // Leaves time for a delayed start to show itself. The block has to come before any media
        // is requested, not just before it plays.
        clock.advance(5s);
        EXPECT_EQ(state(), "BLOCKED_BY_GUIDANCE");
        EXPECT_THAT(media.requests(), IsEmpty());
    }
}

} // namespace
} // namespace player
