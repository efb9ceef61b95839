/*
 * Walks the keyboard focus through registered buttons on a simulated stage and checks what the
 * mediator focuses, activates, announces and passes to the host. The fixture writes focus changes
 * and outgoing host events into one trace, so an expected list shows in sequence which control was
 * reached and when the focus was handed back to the page. A replaced accessibility service records
 * what a screen reader would hear, and a virtual clock drives the tooltip delay and the checks for
 * a reader.
 */
#include "player/accessibility/AccessibilityMediator.h"

#include "player/context/SimpleEventBus.h"
#include "player/fixtures/ViewTest.h"
#include "player/host/ExternalEvent.h"
#include "player/host/ExternalFocusControl.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/TextButton.h"
#include "player/records/DisplayInfoVO.h"
#include "runtime/base/Replacement.h"

namespace player {
namespace {

using runtime::KeyCode;
using testing::ElementsAre;
using testing::IsEmpty;

// Takes the place of the platform's accessibility service and logs its calls. Tests flip running
// to make a screen reader appear; an event type other than EVENT_FOCUS is logged as "value".
struct RecordingReader final : runtime::Accessibility {
    bool active() const override { return running; }
    void sendEvent(runtime::DisplayObject& source, std::uint32_t, std::uint32_t type) override
    {
        heard.add(source.name() + (type == runtime::msaa::EVENT_FOCUS ? " focus" : " value"));
    }
    void updateProperties() override { heard.add("update"); }

    bool running = false;
    support::Trace heard;
};

struct FocusRing : ViewTest {
    FocusRing()
    {
        context->dataStore().setData(ApplicationContext::DISPLAY_INFO, std::make_shared<DisplayInfoVO>(0, 0, 640, 360));
        mediator = startMediator<AccessibilityMediator>(context, tips, stage.stage());
        SimpleEventBus::addEventListener(
            ExternalEvent::DISPATCH_EXTERNAL, trace.listener([this](const ExternalEvent& event) {
                // Only a text payload is added to the event type, so the focus events appear as
                // bare names such as "focusAfterFlash".
                trace.add(event.externalType + (event.payload.isText() ? " " + event.payload.toText() : ""));
            }));
        stage->addEventListener(runtime::FocusEvent::IN, trace.listener([this] { trace.add(stage->focus()->name()); }));
    }

    // Places each button 50 further right than the one before at a width of 40, so they do not
    // overlap and a click hits one of them. With insert set to false the button takes the place of
    // the one registered under the same number.
    std::shared_ptr<TextButton> control(std::string_view name, std::uint32_t tabIndex, bool insert = true)
    {
        const auto button = stage.add<VantorTextButton>(name, name);
        button->setX(50 * stage->childCount());
        button->setY(200);
        button->setWidth(40);
        button->setHeight(40);
        button->registerAccessibleComponent(tabIndex, insert);
        stage.runFrames();
        return button;
    }

    // Returns everything traced since the last take, including what happened before the keys were
    // pressed.
    std::vector<std::string> tab(int times, bool shift = false)
    {
        for (int i = 0; i < times; ++i)
            stage.hitKey({.code = KeyCode::TAB, .shift = shift});
        return trace.take();
    }

    // Plays the host giving the focus to the player, at its first or last control.
    std::vector<std::string> handIn(std::string_view end)
    {
        SimpleEventBus::dispatchEvent(runtime::Event(end));
        return trace.take();
    }

    RecordingReader reader;
    // Declared after reader, so the replacement ends before the object it refers to is destroyed.
    runtime::Replacement<runtime::Accessibility> asReader{reader};
    const std::shared_ptr<runtime::Sprite> tips = stage.add<runtime::Sprite>();
    std::shared_ptr<AccessibilityMediator> mediator;
};

TEST_F(FocusRing, OrdersByTabNumberWithTheLatestOfEqualsFirst)
{
    const auto moved = control("moved", 1);
    control("earlier", 5);
    control("later", 5);
    control("replaced", 7);
    control("replacement", 7, false);
    // Registering a control again moves it instead of adding it twice: "first" shows up once, and
    // "moved" goes from 1 to 9, behind the replacement at 7.
    control("first", 0)->registerAccessibleComponent(0);
    moved->registerAccessibleComponent(9);

    EXPECT_THAT(handIn(ExternalFocusControl::FOCUS_ON_FIRST), ElementsAre("first"));
    EXPECT_THAT(tab(5), ElementsAre("later", "earlier", "replacement", "moved", "focusAfterFlash"));
}

TEST_F(FocusRing, StartsAtTheFirstControlWhicheverRegisteredFirst)
{
    control("seek bar", 10);
    control("pause", 1);

    EXPECT_THAT(tab(3), ElementsAre("pause", "seek bar", "focusAfterFlash"));
    // Giving the focus away does not lose the place: it is still at "seek bar", so going back
    // leads to "pause".
    EXPECT_THAT(tab(2, true), ElementsAre("pause", "focusBeforeFlash"));
}

TEST_F(FocusRing, SkipsWhatCannotBeUsedAndWrapsOnlyInFullScreen)
{
    const auto a = control("a", 1);
    control("disabled", 2)->setEnabled(false);
    control("clear", 3)->setAlpha(0);
    control("gone", 4)->removeFromParent();
    const auto b = control("b", 5);
    control("hidden", 6)->setVisible(false);

    EXPECT_THAT(tab(4), ElementsAre("a", "b", "focusAfterFlash", "focusAfterFlash"));
    EXPECT_THAT(tab(2, true), ElementsAre("a", "focusBeforeFlash"));

    stage->setDisplayState(runtime::DisplayState::FullScreen);
    // In full screen there is no page to hand over to, so the ring closes: from "a" on to "b",
    // then round to "a" again.
    EXPECT_THAT(tab(3), ElementsAre("focusOnFlash", "b", "a", "b"));
    EXPECT_THAT(tab(2, true), ElementsAre("a", "b"));

    a->setEnabled(false);
    b->setEnabled(false);
    // With no usable control left the search has to end without focusing anything or telling the
    // host.
    EXPECT_THAT(tab(1), IsEmpty());
}

TEST_F(FocusRing, KeepsItsPlaceWhileControlsComeAndGo)
{
    const auto a = control("a", 1);
    const auto b = control("b", 10);
    const auto c = control("c", 20);
    control("d", 30);

    // This click is what puts the "b" at the head of the next list. Adding "early" in front of the
    // current control must not shift the place, so Tab goes on to "c".
    stage.click(*b);
    control("early", 2);
    EXPECT_THAT(tab(1), ElementsAre("b", "c"));

    a->deregisterAccessibleComponent();
    stage.click({600, 10});
    EXPECT_THAT(tab(1), ElementsAre("c")) << "the strayed focus comes back first";

    c->deregisterAccessibleComponent();
    EXPECT_EQ(stage->focus(), nullptr);
    // Once the focused control itself is removed, the walk starts over at the lowest number still
    // registered.
    EXPECT_THAT(tab(3), ElementsAre("early", "b", "d"));
}

TEST_F(FocusRing, PresumesShiftWhenTheFocusComesInBackwards)
{
    control("a", 1);
    control("b", 2);
    control("c", 3);

    EXPECT_THAT(handIn(ExternalFocusControl::FOCUS_ON_LAST), ElementsAre("c"));
    // The user came in with Shift+Tab, but Shift was pressed outside the player and its key event
    // was not received. A plain Tab is therefore taken as backwards until a Shift stroke is seen.
    EXPECT_THAT(tab(1), ElementsAre("b"));
    stage.hitKey(KeyCode::SHIFT);
    EXPECT_THAT(tab(1), ElementsAre("c"));

    handIn(ExternalFocusControl::FOCUS_ON_LAST);
    // Leaving at the front ends the presumption as well, so the fourth Tab goes forward from "a"
    // to "b".
    EXPECT_THAT(tab(4), ElementsAre("b", "a", "focusBeforeFlash", "b"));
}

TEST_F(FocusRing, ActivatesWithSpaceAndEnterUntilItIsDestroyed)
{
    control("a", 1);
    tab(1);
    traceReports();
    for (const auto key : {KeyCode::SPACE, KeyCode::RIGHT, KeyCode::ENTER})
        stage.hitKey(key);
    EXPECT_THAT(trace.take(), ElementsAre("report a key_press", "report a key_press"));

    mediator->destroy();
    // Discards what the destruction itself may have traced, so that the check below covers the key
    // stroke alone.
    trace.take();
    stage.hitKey(KeyCode::SPACE);
    EXPECT_THAT(trace.take(), IsEmpty());
}

TEST_F(FocusRing, AStrokeThatMovesTheFocusDoesNotActivateWhereItLands)
{
    const auto a = control("a", 1);
    const auto b = control("b", 2);
    // Moves the focus during the key-down, before the stroke has been fully handled. The same
    // Enter must not press "b"; the next one does.
    a->addEventListener(runtime::KeyEvent::DOWN, trace.listener([b] { b->setFocusOnComponent(); }));
    tab(1);
    traceReports();

    stage.hitKey(KeyCode::ENTER);
    EXPECT_THAT(trace.take(), ElementsAre("b"));
    stage.hitKey(KeyCode::ENTER);
    EXPECT_THAT(trace.take(), ElementsAre("report b key_press"));
}

TEST_F(FocusRing, AsksForTheTooltipOnceThePointerRestsOnTheInnermostControl)
{
    const auto outer = control("outer", 1);
    const auto inner = control("inner", 2);
    outer->setChildrenTakePointer(true);
    outer->addChild(inner);
    stage.runFrames();
    stage->addEventListener(ToolTipEvent::SHOW,
        trace.listener([this](const ToolTipEvent& event) { trace.add("tip " + event.toolTipText); }));

    const auto centre = stage.centreOf(*inner);
    stage.moveTo(centre);
    clock.advance(200ms);
    // Moving within the control restarts the wait, so the 200 ms before do not count: the tip is
    // due 250 ms after this move. It names the inner button alone, although the pointer is over
    // the outer one too.
    stage.moveTo({centre.x + 1, centre.y});
    clock.advance(249ms);
    EXPECT_THAT(trace.take(), IsEmpty());
    clock.advance(1ms);
    EXPECT_THAT(trace.take(), ElementsAre("tip inner"));

    stage.moveTo(centre);
    // Leaving before the delay has passed cancels the request.
    stage.moveTo({1, 1});
    clock.advance(1s);
    EXPECT_THAT(trace.take(), IsEmpty());
}

TEST_F(FocusRing, WaitsForAScreenReaderAndSpeaksTheFocusedControlAgain)
{
    const auto a = control("a", 1);
    const auto b = control("b", 2);
    tab(1);
    clock.advance(9s);
    // No reader is active yet, so this change goes unreported and is not made up for later; the
    // reader's arrival brings a single update.
    a->setAccessibleProperties("Unheard");
    reader.running = true;
    clock.advance(10s);
    EXPECT_THAT(reader.heard.take(), ElementsAre("update"));

    b->setAccessibleProperties("Play");
    a->setAccessibleProperties("Pause");
    // Both changes bring an update, but only "a" holds the focus, so it alone is announced again.
    EXPECT_THAT(reader.heard.take(), ElementsAre("update", "update", "a value", "a focus"));
}

TEST_F(FocusRing, GivesUpOnAScreenReaderAfterFiveChecks)
{
    control("a", 1);
    tab(1);
    // A reader that starts at 9 s, as in the test before, is still noticed, while one that starts
    // after 11 s is not: the checks have ended by then.
    clock.advance(11s);
    reader.running = true;
    clock.advance(10s);
    EXPECT_THAT(reader.heard.take(), IsEmpty());
}

TEST_F(FocusRing, HandsAlertsToTheHostInLowerCase)
{
    control("a", 1)->dispatchEvent(ScreenReaderAlertEvent(ScreenReaderAlertEvent::SAY_ALERT, "Parental Lock"));
    // Lower-casing has to cover letters beyond ASCII, and alerts count both from a control and
    // straight from the event bus.
    SimpleEventBus::dispatchEvent(ScreenReaderAlertEvent(ScreenReaderAlertEvent::SAY_ALERT, "Ŵyr PIN Код"));
    EXPECT_THAT(trace.take(), ElementsAre("screenReaderAlert parental lock", "screenReaderAlert ŵyr pin код"));
}

} // namespace
} // namespace player
