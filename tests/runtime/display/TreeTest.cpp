/*
 * Checks the display tree apart from its drawing: child order, measuring, coordinates, stage
 * state, frames and tweens. Tests change the tree, move the virtual clock where time matters, and
 * compare the order of traced events with the state left behind. Several of them change the tree
 * from inside a listener, since dispatch and removal must cope with that. A view with overridden
 * getters separates what goes through virtual calls from what uses the base node's own values.
 */
#include "StageFixture.h"
#include "runtime/display/Tweens.h"

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Holds its own place and size, as the player's views do.
class View : public Sprite {
public:
    // Getter and setter work on a separate field, so the base sprite's x stays 0 whatever is set
    // here. The width and visibility below disagree with the content on purpose, so that any use
    // of them shows.
    double x() const override { return _x; }
    void setX(double x) override { _x = x; }
    double width() const override { return 999; }
    bool visible() const override { return false; }

private:
    double _x = 0;
};

using Tree = StageFixture;

TEST_F(Tree, KeepsDepthOrderThroughMovesAndSwaps)
{
    const auto a = addBox(*screen, "a", {});
    const auto b = addBox(*screen, "b", {});
    const auto c = addBox(*screen, "c", {});
    watch(*a, {TreeEvent::ADDED_TO_STAGE, TreeEvent::REMOVED_FROM_STAGE});

    // Adding a child again to the same parent moves it to the top. It does not leave the stage on
    // the way, so none of these moves may be traced.
    screen->addChild(a);
    EXPECT_THAT(screen->children(), ElementsAre(b, c, a));
    screen->swapChildren(b, a);
    EXPECT_THAT(screen->children(), ElementsAre(a, c, b));
    screen->setChildIndex(screen->children().back(), 0);
    EXPECT_THAT(screen->children(), ElementsAre(b, a, c));
    EXPECT_THAT(trace.lines(), IsEmpty());

    b->addChild(c);
    EXPECT_THAT(screen->children(), ElementsAre(b, a));
    // The new child already contains its would-be parent, and the tree must not become a ring.
    EXPECT_THROW(c->addChild(b), std::invalid_argument);
    // Two children are left on the stage, so index 3 leaves a gap.
    EXPECT_THROW(screen->addChildAt(c, 3), std::out_of_range);
}

TEST_F(Tree, MeasuresHiddenChildrenAndTransparentFillsAndResizesByScale)
{
    const auto node = box("node", {5, 5, 10, 10}, RED, 0);
    addBox(*node, "child", {30, 0, 10, 20})->setVisible(false);
    // The hidden child counts and so does the fill without alpha: 0 to 10 joined with 30 to 40
    // gives a width of 40.
    EXPECT_EQ(node->bounds(), (Rectangle{0, 0, 40, 20}));

    node->setWidth(0);
    EXPECT_EQ(node->width(), 0);
    // The scale is 0 at this point, so the new one must come from the unscaled width: 80 / 40 = 2.
    // Working from the current width would divide by zero. The NaN that follows is ignored.
    node->setWidth(80);
    node->setWidth(NaN);
    EXPECT_EQ(node->scaleX(), 2);
    EXPECT_EQ(node->stageBounds(), (Rectangle{5, 5, 80, 20}));

    const auto empty = make<Sprite>();
    empty->setHeight(50);
    // A sprite without content has no height to scale, so both calls leave the scale at 1.
    empty->setHeight(0);
    EXPECT_EQ(empty->scaleY(), 1);
}

TEST_F(Tree, ConvertsCoordinatesThroughScaleAndRotation)
{
    const auto outer = addBox(*screen, "outer", {100, 50, 0, 0});
    const auto inner = addBox(*outer, "inner", {10, 0, 4, 2});
    outer->setRotation(450);
    outer->setScaleX(2);

    EXPECT_EQ(outer->rotation(), 90);
    // The point 1,3 becomes 11,3 in the outer node, 22,3 after its scale and -3,22 after the
    // quarter turn; adding 100,50 gives 97,72. Scaling after the turn would give a different
    // point.
    EXPECT_EQ(inner->localToStage({1, 3}), (Point{97, 72}));
    EXPECT_EQ(inner->stageToLocal({97, 72}), (Point{1, 3}));
    EXPECT_EQ(inner->boundsIn(*screen), (Rectangle{98, 70, 2, 8}));
}

TEST_F(Tree, PaintsHitsAndMeasuresAViewByTheNodesOwnValues)
{
    const auto view = screen.add<View>();
    addBox(*view, "face", {0, 0, 10, 10}, RED);
    view->setX(100);
    screen.runFrames();

    EXPECT_EQ(screen.pixel(5, 5), RED);
    EXPECT_EQ(screen->input().targetAt({5, 5})->name(), "face");
    // Painting and hit testing used the base x of 0 and ignored the view's claim to be hidden. The
    // stage measures 10 from the content, not the 999 that the view reports.
    EXPECT_EQ(screen->width(), 10);
}

TEST_F(Tree, TellsEachDescendantOnceWhenItReachesAndLeavesTheStage)
{
    const auto top = box("top", {});
    const auto child = box("child", {});
    const auto late = box("late", {});
    for (const auto& node : {top, child, late})
        watch(*node, {TreeEvent::ADDED_TO_STAGE, TreeEvent::REMOVED_FROM_STAGE});
    // Runs after the tracing listener, so top is recorded before the child that is added here.
    // That child joins while the stage is still telling the subtree, and must be told once, not a
    // second time when the walk reaches it.
    top->addEventListener(TreeEvent::ADDED_TO_STAGE, trace.listener([&] { top->addChild(late); }));
    // The event comes before the link to the stage is cut, so a listener can still reach the
    // stage.
    child->addEventListener(TreeEvent::REMOVED_FROM_STAGE, trace.listener([&] { EXPECT_TRUE(child->stage()); }));

    top->addChild(child);
    EXPECT_THAT(trace.take(), IsEmpty());
    screen->addChild(top);
    EXPECT_THAT(trace.take(), ElementsAre("addedToStage top", "addedToStage late", "addedToStage child"));
    top->removeFromParent();
    EXPECT_THAT(trace.take(), ElementsAre("removedFromStage top", "removedFromStage child", "removedFromStage late"));
    EXPECT_FALSE(child->stage());
}

TEST_F(Tree, SurvivesAListenerThatRemovesTheNodeThatIsLeaving)
{
    for (const auto type : {TreeEvent::REMOVED, TreeEvent::REMOVED_FROM_STAGE}) {
        // Held weakly, so that the tree is the node's owner and the test can see whether it is
        // released.
        const std::weak_ptr node = addBox(*screen, "node", {});
        watch(*addBox(*node.lock(), "child", {}), {TreeEvent::REMOVED_FROM_STAGE});
        node.lock()->addEventListener(type, trace.listener([&] { screen->removeChildren(); }));

        // The listener empties the stage while this removal is under way. The node has to last
        // until the call ends, then go, and its child must be told once.
        screen->removeChild(screen->children().front());

        EXPECT_TRUE(node.expired());
        EXPECT_THAT(trace.take(), ElementsAre("removedFromStage child"));
    }
}

using StageState = StageFixture;

TEST_F(StageState, AnnouncesADisplayStateBeforeItsResizeAndLeavesFullScreenOnEscape)
{
    watch(*screen, {FullScreenEvent::FULL_SCREEN, StageEvent::RESIZE, KeyEvent::DOWN, KeyEvent::UP});

    screen->setDisplayState(DisplayState::FullScreen);
    // Asking for the present state again does nothing, so one pair of events is expected.
    screen->setDisplayState(DisplayState::FullScreen);
    EXPECT_THAT(trace.take(), ElementsAre("fullScreen stage", "resize stage"));
    EXPECT_EQ(screen->stageWidth(), 1920);

    // Leaving full screen uses up the key, so no key events follow; the second press, in the
    // normal state, is an ordinary key.
    screen.hitKey(KeyCode::ESCAPE);
    EXPECT_THAT(trace.take(), ElementsAre("fullScreen stage", "resize stage"));
    EXPECT_EQ(screen->stageWidth(), 200);
    screen.hitKey(KeyCode::ESCAPE);
    EXPECT_THAT(trace.take(), ElementsAre("keyDown stage", "keyUp stage"));
}

TEST_F(StageState, FollowsTheDeviceUnlessLockedOrCancelled)
{
    screen.resize({300, 200});
    screen->setAutoOrients(true);
    screen->setAspectRatio(AspectRatio::Landscape);
    // The 300 by 200 stage is in landscape. A quarter turn would make it portrait and is refused
    // by the lock, while turning upside down keeps the shape and is followed.
    screen->noteDeviceOrientation(Orientation::RotatedLeft);
    EXPECT_EQ(screen->orientation(), Orientation::Default);
    screen->noteDeviceOrientation(Orientation::UpsideDown);
    EXPECT_EQ(screen->orientation(), Orientation::UpsideDown);

    // Cancelling the event that precedes the change leaves the orientation as it is.
    screen->addEventListener(OrientationEvent::CHANGING, trace.listener([](Event& event) { event.preventDefault(); }));
    screen->noteDeviceOrientation(Orientation::Default);
    EXPECT_EQ(screen->orientation(), Orientation::UpsideDown);
}

using Frames = StageFixture;

TEST_F(Frames, EndAfterTimersAndBeforePaintingAlsoOffTheStage)
{
    const auto shown = addBox(*screen, "shown", {0, 0, 10, 10}, RED);
    const auto ticker = box("ticker", {});
    screen.runFrames(2);
    watch(*ticker, {FrameEvent::END, FrameEvent::START});
    // Changes the tree at the end of the frame. The move must still be painted in that same frame,
    // although the listening sprite is not on the stage.
    ticker->addEventListener(FrameEvent::END, trace.listener([&] { shown->setX(50); }));
    clock.schedule(50ms, [&] { trace.add("timer"); });

    screen.runFrames();

    EXPECT_THAT(trace.lines(), ElementsAre("timer", "frameStart ticker", "frameEnd ticker"));
    EXPECT_EQ(screen.pixel(55, 5), RED);
}

TEST_F(Frames, RunSixtyTimesASecondAndOnlyWhileWanted)
{
    const auto node = addBox(*screen, "node", {0, 0, 10, 10});
    const auto listener = trace.listener([&] { trace.add("frame"); });
    node->addEventListener(FrameEvent::START, listener);
    clock.advance(1s);
    EXPECT_EQ(trace.count("frame"), 60);

    node->removeEventListener(FrameEvent::START, listener);
    // Lets a frame that was already asked for run out before checking that no other follows.
    screen.runFrames();
    EXPECT_TRUE(clock.idle());
    // The node is at 0 already, so setting the same value must not ask for a frame.
    node->setX(0);
    EXPECT_TRUE(clock.idle());

    addTween(*node, {.time = 0.1, .x = 50});
    // At 60 frames a second, 0.1 seconds takes six frames, after which the clock must rest again.
    screen.runFrames(6);
    EXPECT_EQ(node->x(), 50);
    EXPECT_TRUE(clock.idle());
}

class Tweens : public StageFixture {
protected:
    Callback<> note(std::string line)
    {
        return {trace.owner(), [this, line] { trace.add(line); }};
    }

    std::shared_ptr<Sprite> node = make<Sprite>();
};

TEST_F(Tweens, FollowTheirCurveThroughTheOverriddenSetters)
{
    const auto view = make<View>();
    view->setX(20);
    addTween(*view, {.time = 1, .x = 120, .onComplete = note("done")});
    addTween(*node, {.time = 1, .transition = Transition::EaseOutQuad, .y = 100});

    clock.advance(500ms);
    // Without a named transition the path is straight, so halfway from 20 to 120 is 70. The base x
    // stays 0, as the tween goes through the overridden setter.
    EXPECT_DOUBLE_EQ(view->x(), 70);
    EXPECT_EQ(view->Sprite::x(), 0);
    // Easing out by squares gives 1 - (1 - 0.5)² = 0.75 of the way at half time.
    EXPECT_DOUBLE_EQ(node->y(), 75);
    EXPECT_THAT(trace.lines(), IsEmpty());

    clock.advance(1s);
    EXPECT_EQ(view->x(), 120);
    EXPECT_THAT(trace.lines(), ElementsAre("done"));
}

TEST_F(Tweens, DropTheirCompletionWhenReplacedRemovedOrOrphaned)
{
    const auto stopped = make<Sprite>();
    auto orphan = make<Sprite>();
    addTween(*node, {.time = 1, .x = 100, .y = 100, .onComplete = note("replaced")});
    addTween(*node, {.time = 1, .alpha = 0, .onComplete = note("untouched")});
    addTween(*stopped, {.time = 1, .x = 100, .onComplete = note("removed")});
    addTween(*orphan, {.time = 1, .x = 100, .onComplete = note("orphaned")});
    clock.advance(500ms);

    // Takes over x alone. The older tween loses its completion, yet its y part goes on to 100, and
    // the alpha tween is left as it was.
    addTween(*node, {.time = 0.1, .x = 0, .onComplete = note("replacement")});
    removeTweens(*stopped);
    // Releases the last outside reference. The running tween must not keep the sprite going until
    // its completion.
    orphan.reset();
    clock.advance(1s);

    EXPECT_THAT(trace.lines(), ElementsAre("replacement", "untouched"));
    EXPECT_EQ(node->x(), 0);
    EXPECT_EQ(node->y(), 100);
    EXPECT_EQ(stopped->x(), 50);
}

TEST_F(Tweens, WithoutATimeCompleteInTheNextFrame)
{
    for (const double time : {0.0, NaN, -1.0}) {
        node->setAlpha(1);
        addTween(*node, {.time = time, .alpha = 0, .onComplete = note("done")});
        // Nothing may complete inside the call itself, so callers can finish their own work first.
        EXPECT_THAT(trace.lines(), IsEmpty());
        screen.runFrames();
        EXPECT_EQ(node->alpha(), 0);
        EXPECT_THAT(trace.take(), ElementsAre("done"));
    }
}

TEST_F(Tweens, ChainFromTheirCompletionWithoutLosingAFrame)
{
    // Declared ahead of its value because the callback passes itself on to the next tween, reading
    // the variable when it runs.
    Callback<> turn;
    turn = {
        trace.owner(), [&] { addTween(*node, {.time = 0.5, .rotation = node->rotation() + 180, .onComplete = turn}); }};
    turn();
    clock.advance(3250ms);
    // 3250 ms hold six and a half turns of 180 degrees: 1080 is a whole number of circles and the
    // half turn leaves 90. One frame lost per link would cost 6 degrees each time.
    EXPECT_NEAR(node->rotation(), 90, 1e-6);
}

} // namespace
} // namespace runtime
