/*
 * Feeds pointer, keyboard, touch and resize input to a launched player and checks when its
 * interface counts as active, when full screen starts and ends, and how a new size reaches the
 * views. Time passes only as the test clock is advanced, so a limit can be checked one millisecond
 * before and exactly when it falls due. The active state is read from the data store or from the
 * "uiactive" events sent to the host, and bus events stand for requests by controls or the host.
 */
#include "player/app/StageMediator.h"

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/host/ExternalFocusControl.h"
#include "player/kit/AccessibleSprite.h"
#include "player/kit/DPIcalculator.h"
#include "player/records/DisplayInfoVO.h"
#include "runtime/display/InputEvents.h"

#include <gmock/gmock.h>

namespace player {
namespace {

using runtime::KeyCode;
using runtime::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Notes when a control loses focus or shows its tool tip. The trace is held by reference and
// belongs to the fixture.
class Focusable final : public AccessibleSprite {
public:
    explicit Focusable(support::Trace& trace)
        : _trace(trace)
    {
    }

    void focusOut() override { _trace.add("focusOut"); }
    void showToolTip() override { _trace.add("toolTip"); }

private:
    support::Trace& _trace;
};

struct StageInput : WholePlayerTest {
    /// Nothing but the hit area lies here.
    static constexpr runtime::Point CORNER{600, 100};

    StageInput()
    {
        launch();
        clock.advance(2s);
    }

    bool active() const { return store().getData(ApplicationContext::UI_ACTIVE); }
    static void raise(std::string_view type) { SimpleEventBus::dispatchEvent(runtime::Event(type)); }

    /// As if Tab had led to it.
    std::shared_ptr<Focusable> tabToAControl()
    {
        stage.hitKey(KeyCode::TAB);
        const auto control = stage.add<Focusable>(trace);
        stage->setFocus(control);
        return control;
    }
};

TEST_F(StageInput, MovingKeepsTheInterfaceActiveUntilTheTimeOut)
{
    // With activeStartsAt at 0.5 the border lies at y 180: a move to 179 leaves the interface
    // inactive and one to 180 wakes it.
    callJson("setUIOptions", R"({"controls": {"timeout": 3000, "activeStartsAt": 0.5}})");
    stage.moveTo({600, 179});
    EXPECT_FALSE(active());

    stage.moveTo({600, 180});
    clock.advance(1s);
    // This move restarts the time-out. At 2999 ms after it, 3999 ms after the first move, the
    // interface is still active, and one more millisecond ends it. The host hears two events in
    // all, since the second move changes nothing.
    stage.moveTo({600, 181});
    clock.advance(2999ms);
    EXPECT_EQ(last("uiactive"), Value(true));

    clock.advance(1ms);
    EXPECT_EQ(last("uiactive"), Value(false));
    EXPECT_EQ(heard({"uiactive"}).size(), 2);
}

TEST_F(StageInput, OnlyALateClickHidesTheInterface)
{
    // The long time-out makes sure that a click, and not the clock, hides the interface. A click
    // 499 ms after it appeared is too early, one at 2499 ms is not.
    callJson("setUIOptions", R"({"controls": {"timeout": 9000}})");
    stage.moveTo(CORNER);
    clock.advance(499ms);
    stage.click(CORNER);
    EXPECT_TRUE(active());

    clock.advance(2s);
    stage.click(CORNER);
    EXPECT_FALSE(active());
}

TEST_F(StageInput, TabbingHoldsTheInterfaceInAWindowAndLetsGoInFullScreen)
{
    tabToAControl();
    clock.advance(10s);
    EXPECT_TRUE(active());

    stage->setDisplayState(runtime::DisplayState::FullScreen);
    // The key press in full screen starts a wait of 4000 ms. At its end the interface, the pointer
    // and the focus go together.
    stage.hitKey(KeyCode::SHIFT);
    clock.advance(3999ms);
    EXPECT_TRUE(active() && stage->pointerVisible());

    clock.advance(1ms);
    EXPECT_FALSE(active() || stage->pointerVisible() || stage->focus());
    EXPECT_THAT(trace.lines(), ElementsAre("toolTip", "focusOut"));

    // The stage outlives the player, so a pointer hidden by the player has to be given back on
    // unloading.
    unload();
    EXPECT_TRUE(stage->pointerVisible());
}

TEST_F(StageInput, AControlCanForbidFading)
{
    stage->setDisplayState(runtime::DisplayState::FullScreen);
    // The flag on the focused control outranks the rule for full screen: sixty seconds pass where
    // four would have been enough.
    tabToAControl()->canFadeoutWhenTabbing = false;
    stage.hitKey(KeyCode::SHIFT);
    clock.advance(60s);
    EXPECT_TRUE(active());
}

TEST_F(StageInput, FocusFromTheHostIsActivity)
{
    raise(ExternalFocusControl::FOCUS_ON_LAST);
    EXPECT_TRUE(active());
}

TEST_F(StageInput, EachComponentCountsOnceUntilTheHostClearsThemAll)
{
    const auto first = stage.add<runtime::Sprite>();
    const auto second = stage.add<runtime::Sprite>();
    const auto say = [](const auto& node, std::string_view type) {
        // Bubbling carries the event from the sprite up to the stage it was added to.
        node->dispatchEvent(UIEvent(type, runtime::Bubbles::Yes));
    };
    stage->dispatchEvent(runtime::Event(UIEvent::ALL_INACTIVE));
    EXPECT_THAT(heard({"uiactive"}), IsEmpty());

    say(first, UIEvent::COMPONENT_ACTIVE);
    // Components are told apart, not merely counted. A plain counter would stand at 3 - 2 = 1
    // after both have reported inactive, and the interface would stay active.
    say(first, UIEvent::COMPONENT_ACTIVE);
    say(second, UIEvent::COMPONENT_ACTIVE);
    say(second, UIEvent::COMPONENT_INACTIVE);
    EXPECT_TRUE(active());
    say(first, UIEvent::COMPONENT_INACTIVE);
    EXPECT_FALSE(active());

    say(first, UIEvent::COMPONENT_ACTIVE);
    stage->dispatchEvent(runtime::Event(UIEvent::ALL_INACTIVE));
    EXPECT_FALSE(active());
}

TEST_F(StageInput, OnlyAMouseBringsBackAnInterfaceThatTheHostMadeInactive)
{
    stage.moveTo({10, 10});
    stage->dispatchEvent(runtime::Event(UIEvent::ALL_INACTIVE));
    stage.moveTo({20, 10});
    EXPECT_FALSE(active());

    // Until the device is known to be a mouse, a move does not undo what the host asked for.
    stage->input().setPointerDevice(runtime::PointerDevice::Mouse);
    stage.moveTo({30, 10});
    EXPECT_TRUE(active());
}

TEST_F(StageInput, FullScreenTogglesAtMostTwiceASecondAndEndsOnAnError)
{
    raise(ControlBarEvent::REQUEST_FULLSCREEN_TOGGLE);
    clock.advance(400ms);
    // Only 400 ms after the first toggle, this one is dropped. The next comes 600 ms after the
    // first and is taken.
    raise(ControlBarEvent::REQUEST_FULLSCREEN_TOGGLE);
    EXPECT_TRUE(store().getData(ApplicationContext::DISPLAY_INFO)->isFullscreen);

    clock.advance(200ms);
    raise(ControlBarEvent::REQUEST_FULLSCREEN_TOGGLE);
    EXPECT_FALSE(stage->isFullScreen());

    stage->setDisplayState(runtime::DisplayState::FullScreen);
    store().setData(ApplicationContext::PLAYER_STATE, "ERROR");
    EXPECT_FALSE(stage->isFullScreen());
}

TEST_F(StageInput, AWindowAsLargeAsTheScreenStillEntersAndLeavesFullScreen)
{
    // The size of the window now equals that of full screen, so size alone cannot tell the two
    // apart. The host must still hear of each change.
    stage.resize(support::TestStage::FULL_SCREEN_SIZE);
    for (const bool fullScreen : {true, false}) {
        raise(ControlBarEvent::REQUEST_FULLSCREEN_TOGGLE);
        clock.advance(1s);
        EXPECT_EQ(last("uiinfo")["isFullscreen"], Value(fullScreen));
    }
}

TEST_F(StageInput, ADoubleClickTogglesFullScreenWhereThatIsAllowed)
{
    const auto doubleClick = [this] {
        stage.click(CORNER);
        stage.click(CORNER);
        // The pause keeps the next pair of clicks clear of this one and of the limit on toggling.
        clock.advance(1s);
    };
    doubleClick();
    EXPECT_TRUE(stage->isFullScreen());
    doubleClick();
    EXPECT_FALSE(stage->isFullScreen());
    EXPECT_THAT(http.urls("http://usage."),
        ElementsAre(HasSubstr("control_id=enter_full_screen&action_type=double_click"),
            HasSubstr("control_id=exit_full_screen&action_type=double_click")));

    for (const auto* options :
        {R"({"fullscreen": {"enabled": false}})", R"({"fullscreen": {"enabled": true, "dblclick": false}})"}) {
        callJson("setUIOptions", options);
        doubleClick();
        EXPECT_FALSE(stage->isFullScreen()) << options;
    }
}

TEST_F(StageInput, ViewsFollowASmallResizeAtOnceAndALargeOneWithTheFrame)
{
    const auto view = runtime::make<ObservableSprite>();
    context()->bindToData(ApplicationContext::DISPLAY_INFO,
        {view.get(), [&](const std::shared_ptr<DisplayInfoVO>& display) { view->setWidth(display->width); }});
    // The frames let the first size settle before the view is watched, so only the resizes below
    // are traced.
    stage.runFrames();
    trace.watch(*view, {ResizeEvent::RESIZE});

    // The step to 672 reaches the view at once. The step of 328 from there to 1000 waits for the
    // next frame.
    stage->noteSize({672, 360});
    EXPECT_EQ(trace.take().size(), 1);
    stage->noteSize({1000, 360});
    EXPECT_THAT(trace.take(), IsEmpty());
    stage.runFrames();
    EXPECT_EQ(trace.take().size(), 1);
}

TEST_F(StageInput, SizeShortcutsNeverReachZero)
{
    callJson("setUIOptions", R"({"controls": {"sizeAdjust": 2}})");
    stage.hitKey({.code = 'P', .shift = true, .control = true});
    EXPECT_NEAR(DPIcalculator::DPI_MULTIPLIER(), 2.2, 1e-9);

    // In steps of 0.2, fifteen presses would lead from 2.2 to -0.8, but the value stops at 0.2.
    for (int press = 0; press < 15; ++press)
        stage.hitKey({.code = KeyCode::MINUS, .alt = true});
    EXPECT_NEAR(DPIcalculator::DPI_MULTIPLIER(), 0.2, 1e-9);
}

TEST_F(StageInput, ReportsScrollingOnlyOnATouchScreenThatAsksForIt)
{
    onEvent = [this](const HostEvent& event) {
        if (event.type.starts_with("touch"))
            trace.add(event.type + " " + event.data.toText());
    };
    const auto swipeUp = [this] {
        stage.press(CORNER);
        stage.moveTo({600, 70});
        stage.release({600, 70});
        clock.advance(1s);
    };
    // The option alone has no effect. The host must also say that there is a touch screen, which
    // it does through updateGuidance.
    callJson("setUIOptions", R"({"touchScroll": {"enabled": true}})");
    swipeUp();
    EXPECT_THAT(trace.take(), IsEmpty());

    callJson("updateGuidance", R"({"isTouchScreen": true})");
    swipeUp();
    // The begin and end events carry the y position. The scroll carries the distance moved up, 100
    // - 70 = 30.
    EXPECT_THAT(trace.take(), ElementsAre("touchBegin 100", "touchScroll 30", "touchEnd 70"));
}

} // namespace
} // namespace player
