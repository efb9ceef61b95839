/*
 * Pins down the movement of the touch list in exact numbers: dragging, coasting, springing back at
 * the ends, tapping, and the layout in one or two columns. Each test fills a list, moves a
 * simulated pointer and advances the virtual clock by the list's own tick, reading the position of
 * the first item on the stage. A selection is written to a trace, which shows whether a touch
 * counted as a tap or as a drag.
 */
#include "shell/screens/list/TouchList.h"

#include "shell/screens/splash/ListItems.h"
#include "support/TestStage.h"
#include "support/Trace.h"

#include <gmock/gmock.h>

namespace shell {
namespace {

using namespace testing;
using runtime::make;

/// A list of 300 by 400 whose items, "0" and onwards, begin every 100 pixels.
struct Scrolling : Test {
    void fill(int count)
    {
        for (int index = 0; index < count; ++index) {
            items.push_back(make<ScrollableSprite>(ApplicationLink{.title = std::to_string(index)}));
            items.back()->setSize(300, 85);
            list->addListItem(items.back());
        }
        stage->addEventListener(ListItemEvent::ITEM_SELECTED,
            story.listener([&](const ListItemEvent& event) { story.add(event.renderer->displayObject().name()); }));
    }

    // 0 at the top, and negative once the list has scrolled towards later items.
    double offset() const { return items.front()->localToStage({}).y; }

    /// Presses at the first height, and moves through the others.
    void drag(std::initializer_list<double> path)
    {
        stage.press({100, *path.begin()});
        for (const double y : path)
            stage.moveTo({100, y});
    }

    std::vector<double> releaseAndFollow(int ticks)
    {
        stage.release(stage->input().pointerPosition());
        std::vector<double> offsets;
        while (ticks-- > 0) {
            clock.advance(TouchList::TICK);
            offsets.push_back(offset());
        }
        return offsets;
    }

    void tap(double y, runtime::Milliseconds length = TouchList::TICK)
    {
        stage.press({100, y});
        clock.advance(length);
        stage.release({100, y});
    }

    static auto Follows(std::vector<double> offsets) { return Pointwise(DoubleNear(1e-6), offsets); }

    // The order matters: the stage is built on the clock, and the list on the stage.
    support::VirtualTime clock;
    support::TestStage stage{clock};
    support::Trace story;
    std::shared_ptr<TouchList> list = stage.add<TouchList>(300, 400);
    std::vector<std::shared_ptr<ScrollableSprite>> items;
};

TEST_F(Scrolling, FollowsADragBeyondTheThresholdThenCoastsAndSleeps)
{
    fill(10);
    // 40 pixels do not pass the threshold. At 70 the list moves by the full distance from the
    // press, not just by the part beyond the threshold.
    drag({350, 310});
    EXPECT_EQ(offset(), 0);
    stage.moveTo({100, 280});
    EXPECT_EQ(offset(), -70);
    // The last move of 30 sets the speed, and each tick keeps 0.9 of it: steps of 30, 27 and 24.3.
    EXPECT_THAT(releaseAndFollow(3), Follows({-100, -127, -151.3}));

    clock.advance(2s);
    // Coasting on for ever would approach -370. It ends after 33 steps, the last of 1.03, once a
    // step would be shorter than a pixel.
    EXPECT_NEAR(offset(), -360.7, 0.1);
    EXPECT_TRUE(clock.idle());
    EXPECT_THAT(story.lines(), IsEmpty());
}

TEST_F(Scrolling, ResistsAndSpringsBackAtBothEnds)
{
    fill(5);
    // Beyond an end the list yields by the square root of the overshoot: 225 gives 15. After
    // release each tick keeps 0.3 of that, 4.5 and 1.35, and the remaining 0.405 snaps to 0.
    drag({10, 235});
    EXPECT_EQ(offset(), 15);
    EXPECT_THAT(releaseAndFollow(3), Follows({4.5, 1.35, 0}));

    // Five items fill 500 of a 400 high list, so the lower end is at -100. Dragging by -200
    // overshoots by 100, whose root makes it -110, and here a tick keeps 0.9 of the excess.
    drag({350, 150});
    EXPECT_EQ(offset(), -110);
    EXPECT_THAT(releaseAndFollow(2), Follows({-109, -108.1}));
    clock.advance(1s);
    EXPECT_EQ(offset(), -100);
    EXPECT_TRUE(clock.idle());
}

TEST_F(Scrolling, ShortContentReturnsToTheTop)
{
    fill(2);
    // Two items cannot scroll. The drag of 100 gives -10, and each tick keeps 0.8 of it.
    drag({350, 250});
    EXPECT_THAT(releaseAndFollow(2), Follows({-8, -6.4}));
    clock.advance(1s);
    EXPECT_EQ(offset(), 0);
}

TEST_F(Scrolling, ATapMustOutlastATickOnAListAtRest)
{
    fill(10);
    tap(150, 32ms);
    EXPECT_THAT(story.lines(), IsEmpty());
    // Lasts only 1 ms, but takes the clock from 32 to 33 ms, where a tick falls while the finger
    // is down.
    tap(150, 1ms);
    EXPECT_THAT(story.take(), ElementsAre("1"));

    drag({350, 280, 250});
    const double coasted = releaseAndFollow(3).back();
    // A tap on a coasting list only stops it. The next one selects: the list rests at -181.3, so
    // height 50 is 231.3 in the content, inside item "2".
    tap(50);
    EXPECT_THAT(story.lines(), IsEmpty());
    clock.advance(10 * TouchList::TICK);
    EXPECT_EQ(offset(), coasted);
    tap(50);
    EXPECT_THAT(story.lines(), ElementsAre("2"));
}

TEST_F(Scrolling, HoveringDoesNothingButAPressThatSlidesInDrags)
{
    fill(10);
    for (const double y : {500, 350, 200})
        stage.moveTo({100, y});
    EXPECT_EQ(offset(), 0);

    // The press begins below the list, so the distance counts from the first point inside: 190 -
    // 350 = -160.
    drag({500, 350, 200, 190});
    EXPECT_EQ(offset(), -160);
    // Leaving the list sideways acts as a release, and the list coasts on by the last step of 10.
    stage.moveTo({400, 190});
    clock.advance(TouchList::TICK);
    EXPECT_EQ(offset(), -170);
}

TEST_F(Scrolling, AWideListWithASplitHasTwoColumnsBelowItsHeader)
{
    fill(4);
    items[0]->setIsHeader(true);
    // Item 3 is the first of the right column. The header spans both columns, which therefore
    // start at 100; a narrow list ignores the split.
    list->setSplit(3);
    list->resize(600, 400);
    EXPECT_EQ(items[0]->stageBounds(), (runtime::Rectangle{0, 0, 590, 85}));
    EXPECT_EQ(items[2]->stageBounds(), (runtime::Rectangle{0, 200, 290, 85}));
    EXPECT_EQ(items[3]->stageBounds(), (runtime::Rectangle{305, 100, 290, 85}));

    list->resize(300, 400);
    EXPECT_EQ(items[3]->stageBounds(), (runtime::Rectangle{0, 300, 300, 85}));
}

} // namespace
} // namespace shell
