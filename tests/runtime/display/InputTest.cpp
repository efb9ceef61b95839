/*
 * Checks how pointer and key input on a stage finds its target and which events follow. A fixture
 * drives a small scene through presses, moves, clicks and keys, and listeners write what they hear
 * to a shared trace that is compared in order. take() is used where a test goes on to compare only
 * what happens next. Time comes from the fixture's clock, so the limit for double clicks does not
 * depend on the speed of the machine.
 */
#include "StageFixture.h"
#include "runtime/display/Shape.h"

namespace runtime {
namespace {

using testing::ElementsAre;

/// A panel that holds two buttons side by side.
class Input : public StageFixture {
protected:
    // Positions are in stage coordinates and match the boxes below. x = 20 lies in the left button
    // (10 to 40) and x = 70 in the right one (60 to 90), while y = 80 is below both but still on
    // the panel.
    static constexpr Point ON_LEFT{20, 20};
    static constexpr Point ON_RIGHT{70, 20};
    static constexpr Point ON_PANEL{20, 80};
    static constexpr Point ON_NOTHING{150, 150};

    std::string targetAt(Point position) { return nameOf(screen->input().targetAt(position).get()); }

    std::shared_ptr<Sprite> panel = addBox(*screen, "panel", {0, 0, 100, 100});
    std::shared_ptr<Sprite> left = addBox(*panel, "left", {10, 10, 30, 30});
    // The fill has an alpha of 0: the button cannot be seen but still takes the pointer.
    std::shared_ptr<Sprite> right = addBox(*panel, "right", {60, 10, 30, 30}, RED, 0);
};

TEST_F(Input, HitsFollowFillsMasksAndVisibility)
{
    const auto ring = screen.add<Sprite>();
    ring->setName("ring");
    // Drawn before any fill has begun, so this square takes no hits. The point (105, 105) lies
    // inside it but outside the ellipse, whose centre is (150, 150) and radius 50.
    ring->graphics().drawRect(100, 100, 100, 100);
    ring->graphics().beginFill(RED);
    ring->graphics().drawEllipse(100, 100, 100, 100);
    // Overlapping the ellipse within the same fill cuts a hole from 140 to 160 in both directions.
    ring->graphics().drawRect(140, 140, 20, 20);
    EXPECT_EQ(targetAt({120, 150}), "ring");
    EXPECT_EQ(targetAt({150, 150}), "stage") << "the hole";
    EXPECT_EQ(targetAt({105, 105}), "stage") << "the unfilled frame";
    EXPECT_EQ(targetAt(ON_RIGHT), "right") << "a transparent fill";

    // The mask begins at x = 75, so the button is no longer hit at 70 but still is at 80. The mask
    // itself takes no hits and lets them through to the panel.
    right->setMask(addBox(*panel, "mask", {75, 0, 25, 100}));
    EXPECT_EQ(targetAt(ON_RIGHT), "panel");
    EXPECT_EQ(targetAt({80, 20}), "right");
    EXPECT_EQ(targetAt({80, 80}), "panel") << "the mask itself";

    left->setVisible(false);
    EXPECT_EQ(targetAt(ON_LEFT), "panel");
}

TEST_F(Input, TheTwoPointerFlagsAreSeparate)
{
    // Index 0 puts this box beneath the panel, where it catches what the panel lets through.
    screen->addChildAt(box("under", {0, 0, 200, 200}), 0);
    const auto shape = make<Shape>();
    shape->graphics().beginFill(RED);
    // Covers the point (70, 20) above the right button. A Shape is no target of its own, so a hit
    // on it counts for the panel.
    shape->graphics().drawRect(65, 15, 10, 10);
    panel->addChild(shape);

    struct Case {
        bool itself, children;
        std::string onLeft, onPanel, onShapeOverRight;
    };
    // When only the children take the pointer, the shape no longer stands in the way and the
    // button beneath it is hit. When only the panel does, hits on its children count as its own.
    for (const auto& expected :
        {Case{true, true, "left", "panel", "panel"}, Case{true, false, "panel", "panel", "panel"},
            Case{false, true, "left", "under", "right"}, Case{false, false, "under", "under", "under"}}) {
        panel->setTakesPointer(expected.itself);
        panel->setChildrenTakePointer(expected.children);
        EXPECT_THAT((std::array{targetAt(ON_LEFT), targetAt(ON_PANEL), targetAt(ON_RIGHT)}),
            ElementsAre(expected.onLeft, expected.onPanel, expected.onShapeOverRight));
    }
}

TEST_F(Input, EventsAreCapturedAndBubbleAndCarryThePointer)
{
    for (const auto& node : {panel, left}) {
        for (const auto capture : {Capture::No, Capture::Yes}) {
            node->addEventListener(PointerEvent::DOWN, trace.listener([this, capture](const PointerEvent& event) {
                trace.add((capture == Capture::Yes ? "capture " : "hear ") + nameOf(event.currentTarget()));
                EXPECT_TRUE(event.buttonDown());
                // The position is relative to the target and not to the node that listens: (20,
                // 20) less the left button's origin (10, 10), for the panel's listeners too.
                EXPECT_EQ(event.localPosition(), (Point{10, 10}));
            }),
                capture);
        }
    }
    screen.press(ON_LEFT);
    // The capturing listener on the left button stays silent, because the target itself is not
    // part of the capture phase.
    EXPECT_THAT(trace.lines(), ElementsAre("capture panel", "hear left", "hear panel"));
    // Measured from the right button's origin (60, 10), the pointer at (20, 20) is at (-40, 10).
    EXPECT_EQ(right->pointerPosition(), (Point{-40, 10}));
}

TEST_F(Input, RollsReachEachAncestorThatIsEnteredOrLeft)
{
    watch(*screen, {PointerEvent::OVER, PointerEvent::OUT, PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT});
    // Rolls are watched in both phases, yet each appears once in the trace, so they reach these
    // listeners in only one of them.
    watch(*screen, {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT}, Capture::Yes);

    screen.moveTo(ON_LEFT);
    EXPECT_THAT(trace.take(), ElementsAre("rollOver panel", "rollOver left", "mouseOver left"));
    screen.moveTo(ON_RIGHT);
    // The panel gets no roll, as the pointer stays within it while passing from one child to the
    // other.
    EXPECT_THAT(trace.take(), ElementsAre("mouseOut left", "rollOut left", "rollOver right", "mouseOver right"));

    right->removeFromParent();
    // The target is found again on a frame, without any movement of the pointer. The removed
    // button gets no events for leaving.
    screen.runFrames();
    EXPECT_THAT(trace.take(), ElementsAre("mouseOver panel")) << "the pointer rests, and the node goes";
    screen->input().leave();
    EXPECT_THAT(trace.take(), ElementsAre("mouseOut panel", "rollOut panel"));
}

TEST_F(Input, ADragGrabsNothingAndEndsOnTheStageOutsideTheWindow)
{
    // This box reaches past the edge of the window, so the release at (250, 50) lies on it and
    // still has to go to the stage.
    addBox(*screen, "overhang", {190, 0, 100, 100});
    watch(*screen, {PointerEvent::DOWN, PointerEvent::MOVE, PointerEvent::UP, PointerEvent::CLICK});

    screen.press(ON_LEFT);
    screen.moveTo(ON_RIGHT);
    screen.release(ON_RIGHT);
    screen.press(ON_NOTHING);
    screen.release({250, 50});

    // A press or release at a new place brings a move first. No click follows either drag, not
    // even the second, where press and release both name the stage.
    EXPECT_THAT(trace.lines(),
        ElementsAre("mouseMove left", "mouseDown left", "mouseMove right", "mouseUp right", "mouseMove stage",
            "mouseDown stage", "mouseMove stage", "mouseUp stage"));
    EXPECT_FALSE(screen->input().buttonDown());
}

TEST_F(Input, DoubleClicksAreOptInAndNeedHaste)
{
    right->setTakesDoubleClicks(true);
    watch(*screen, {PointerEvent::CLICK, PointerEvent::DOUBLE_CLICK});
    watch(*right, {PointerEvent::DOWN});

    screen.click(ON_LEFT);
    screen.click(ON_LEFT);
    EXPECT_THAT(trace.take(), ElementsAre("click left", "click left"));

    screen.click(ON_RIGHT);
    // A second is too long for a pair, so the next click counts as a first one and the third
    // completes the double click.
    clock.advance(1s);
    screen.click(ON_RIGHT);
    screen.click(ON_RIGHT);
    // The double click takes the place of the second click and does not come in addition to it.
    EXPECT_THAT(trace.take(),
        ElementsAre("mouseDown right", "click right", "mouseDown right", "click right", "mouseDown right",
            "doubleClick right"));
}

TEST_F(Input, AListenerMayFreeTheTreeInsideAPress)
{
    left->addEventListener(PointerEvent::DOWN, trace.listener([this] {
        screen->removeChildren();
        // Drops the fixture's own references as well, so the nodes can be freed while their event
        // is still being delivered.
        panel = left = right = nullptr;
    }));
    watch(*screen, {PointerEvent::UP, PointerEvent::CLICK});
    screen.click(ON_LEFT);
    screen.runFrames();
    // The release finds only the stage, and there is no click since the pressed node is gone.
    EXPECT_THAT(trace.lines(), ElementsAre("mouseUp stage"));
}

TEST_F(Input, TheCursorFollowsButtonsAndVisibility)
{
    panel->setButtonMode(true);
    screen.moveTo(ON_LEFT);
    // The hand appears over a child of the node in button mode, and not only over that node
    // itself.
    EXPECT_EQ(screen.cursor(), Cursor::Hand);
    screen->setPointerVisible(false);
    EXPECT_EQ(screen.cursor(), Cursor::Hidden);
    screen->setPointerVisible(true);
    screen.moveTo(ON_NOTHING);
    EXPECT_EQ(screen.cursor(), Cursor::Arrow);
}

TEST_F(Input, KeysGoToTheFocusEvenWhenHiddenAndRepeatsReleaseNothing)
{
    watch(*screen, {KeyEvent::DOWN, KeyEvent::UP});
    screen.hitKey(KeyCode::SPACE);
    left->setVisible(false);
    screen->setFocus(left);
    // A repeat brings another keyDown but no keyUp. The hidden button still receives it, because
    // focus does not depend on visibility.
    screen.hitKey({.code = KeyCode::SPACE, .autoRepeat = true});
    EXPECT_THAT(trace.lines(), ElementsAre("keyDown stage", "keyUp stage", "keyDown left"));
}

TEST_F(Input, FocusMovesByTabAndIsLostToAPressElsewhereAndWithTheStage)
{
    left->setTabStop(true);
    right->setTabStop(true);
    for (const auto type : {FocusEvent::IN, FocusEvent::OUT}) {
        screen->addEventListener(type, trace.listener([this](const FocusEvent& event) {
            trace.add(event.type() + " " + nameOf(event.target()) + "/" + nameOf(event.related().get()));
        }));
    }

    // With nothing focused, going backwards starts at the last tab stop. The Tab that follows
    // wraps round from right to left.
    screen.hitKey({.code = KeyCode::TAB, .shift = true});
    screen.hitKey(KeyCode::TAB);
    EXPECT_THAT(trace.take(), ElementsAre("focusIn right/none", "focusOut right/left", "focusIn left/right"));

    screen.click(ON_LEFT);
    EXPECT_TRUE(left->hasFocus());
    screen.click(ON_RIGHT);
    // The click on the left button kept its focus and left no trace. Pressing the right one takes
    // the focus away without giving it to that button, although it is a tab stop.
    EXPECT_THAT(trace.take(), ElementsAre("focusOut left/none"));
    screen->setFocus(right);
    EXPECT_THAT(trace.take(), ElementsAre("focusIn right/none"));

    // Preventing this event keeps the focus where it is, while the Tab key itself still reaches
    // the focused node.
    screen->addEventListener(
        FocusEvent::KEY_FOCUS_CHANGE, trace.listener([](Event& event) { event.preventDefault(); }));
    watch(*screen, {KeyEvent::DOWN});
    screen.hitKey(KeyCode::TAB);
    EXPECT_THAT(trace.take(), ElementsAre("keyDown right"));

    // Removing an ancestor is enough for the button to lose the focus, and the event arrives at
    // once, without a frame.
    panel->removeFromParent();
    EXPECT_THAT(trace.take(), ElementsAre("focusOut right/none"));
}

} // namespace
} // namespace runtime
