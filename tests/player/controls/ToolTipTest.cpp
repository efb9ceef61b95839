/*
 * Exercises a tip first alone, for its size, density and press event, and then through the control
 * that delays and places it. The delay runs on a virtual clock, so a test can stop one millisecond
 * before the tip appears. Placement is checked in stage coordinates against 40 by 40 sprites on a
 * 640 by 360 display, and the triangle shows which sprite the tip belongs to.
 */
#include "player/controls/tooltips/ToolTip.h"

#include "player/context/SimpleEventBus.h"
#include "player/controls/tooltips/TipEvents.h"
#include "player/controls/tooltips/ToolTipControl.h"
#include "player/fixtures/ViewTest.h"
#include "player/kit/AccessibleSprite.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/records/DisplayInfoVO.h"

namespace player {
namespace {

using runtime::make;
using runtime::Rectangle;
using testing::ElementsAre;

struct ToolTipTest : ViewTest {
    ToolTipTest()
    {
        GraphicsUtil::fillSprite(*layer, 640, 360, 0, 0);
        tips->setDisplayInfo(display);
    }

    std::shared_ptr<AccessibleSprite> addControl(double x, double y)
    {
        const auto control = stage.add<AccessibleSprite>();
        control->setX(x);
        control->setY(y);
        control->setWidth(40);
        control->setHeight(40);
        comeToRest();
        return control;
    }

    Rectangle triangle() const { return tip->triangleShape().stageBounds().rounded(); }

    const std::shared_ptr<runtime::Sprite> layer = stage.add<runtime::Sprite>();
    const std::shared_ptr<ToolTip> tip = make<ToolTip>();
    // Members are initialised in the order they are declared, so the layer and the tip must stand
    // above the control that takes them.
    const std::shared_ptr<ToolTipControl> tips = make<ToolTipControl>(layer, tip);
    const std::shared_ptr<DisplayInfoVO> display = std::make_shared<DisplayInfoVO>(0, 0, 640, 360);
};

TEST_F(ToolTipTest, FitsItsText)
{
    tip->set("01:15", true);
    EXPECT_EQ(tip->height(), 20 + 6);
    tip->set("01:15", true, {}, true);
    EXPECT_EQ(tip->height(), 34 + 6);

    tip->set("First line\nSecond line");
    const double twoLines = tip->height();
    EXPECT_NEAR(twoLines, 45, 3);
    tip->set("A text that is too wide for one line but fits two");
    EXPECT_EQ(tip->height(), twoLines);
    EXPECT_LE(tip->width(), 208);

    // Empty text leaves the previous size in place, so the height is still that of the two lines
    // before it.
    tip->set("");
    EXPECT_EQ(tip->height(), twoLines);
}

TEST_F(ToolTipTest, FollowsTheDensityUntilItIsDestroyed)
{
    tip->set("Pause");
    const double width = tip->width();
    DPIcalculator::setDPImultiplier(2);
    EXPECT_NEAR(tip->width(), 2 * width, 8);
    // At double density the single-line height of 26 becomes 52. After destroy() the tip stops
    // following the multiplier and stays at 52.
    EXPECT_EQ(tip->height(), 52);

    tip->destroy();
    DPIcalculator::setDPImultiplier(1);
    EXPECT_EQ(tip->height(), 52);
}

TEST_F(ToolTipTest, APressNamesTheTriggerUnlessTheTipIsBold)
{
    SimpleEventBus::addEventListener(TooltipMouseEvent::CLICK, trace.listener([this](const TooltipMouseEvent& press) {
        trace.add(press.triggeredBy ? press.triggeredBy->name() : "nothing");
    }));
    layer->addChild(tip);
    auto marker = make<runtime::Sprite>();
    marker->setName("marker");

    // The bold tip reports no press, so three clicks leave two entries.
    tip->set("01:15", true, {}, false, marker);
    stage.click({20, 8});
    tip->set("Goal", false, {}, false, marker);
    stage.click({20, 8});
    // The tip does not keep its trigger alive. Once the last reference here is gone, the press is
    // still reported, but without a trigger.
    marker = nullptr;
    stage.click({20, 8});
    EXPECT_THAT(trace.take(), ElementsAre("marker", "nothing"));
}

TEST_F(ToolTipTest, ShowsAfterADelayThatOnlyAnotherControlRestarts)
{
    const auto first = addControl(100, 300);
    const auto second = addControl(200, 300);
    tips->showToolTip(first, "Play");
    clock.advance(400ms);
    tips->showToolTip(second, "Mute");
    clock.advance(400ms);
    // New text for the same control keeps the running delay. The second control started it at 400
    // ms, so the tip is due at 900 ms: still hidden at 899, and then shown with the latest text.
    tips->showToolTip(second, "Unmute");
    clock.advance(99ms);
    EXPECT_FALSE(tip->showing());
    clock.advance(1ms);
    EXPECT_TRUE(tip->showing());
    EXPECT_EQ(tip->name(), "Unmute");
    // The control spans 200 to 240, so its centre is 220 and the 12 wide triangle starts at 214.
    // Its 6 pixels of height end at the control's top, 300.
    EXPECT_EQ(triangle(), (Rectangle{214, 294, 12, 6}));
}

TEST_F(ToolTipTest, APendingTipIsDropped)
{
    // The cases capture this variable by reference and run after the loop has filled it, so each
    // one acts on its own new control. Destroying the tips comes last because all cases share
    // them.
    std::shared_ptr<AccessibleSprite> control;
    const std::pair<std::string, std::function<void()>> cases[]{
        {"hidden", [&] { tips->hideToolTip(); }},
        {"no text", [&] { tips->showToolTip(control, ""); }},
        {"tips off",
            [&] {
                control->setEnableToolTip(false);
                tips->showToolTip(control, "Play");
            }},
        {"hidden parent",
            [&] {
                const auto parent = stage.add<ObservableSprite>();
                parent->addChild(control);
                parent->setVisible(false);
                tips->showToolTip(control, "Play");
            }},
        {"control gone", [&] { std::exchange(control, nullptr)->removeFromParent(); }},
        {"destroyed", [&] { tips->destroy(); }},
    };
    for (const auto& [name, interrupt] : cases) {
        control = addControl(100, 300);
        tips->showToolTip(control, "Play");
        interrupt();
        clock.advance(1s);
        EXPECT_FALSE(tip->showing()) << name;
    }
}

TEST_F(ToolTipTest, StaysOnTheDisplayAndPointsAtItsControl)
{
    tips->showToolTip(addControl(600, 300), "Enter full screen");
    // Centred on 620 the tip would cross the right edge, so it stops 2 pixels short of 640 while
    // the triangle stays centred on the control.
    EXPECT_EQ(tip->x() + tip->width(), 638);
    EXPECT_EQ(triangle(), (Rectangle{614, 294, 12, 6}));

    tips->showToolTip(addControl(0, 0), "Enter full screen");
    EXPECT_EQ(tip->x(), 2);
    // There is no room above a control at the top, so the tip goes below it: 40 for the control
    // plus 6 for the triangle.
    EXPECT_EQ(tip->y(), 46);
    EXPECT_EQ(triangle(), (Rectangle{14, 40, 12, 6}));

    // The control holds this same record, so the change counts without another setDisplayInfo().
    // With this height the tip goes above after all, at minus its own height of 26.
    display->mediaHeight = 176;
    tips->showToolTip(addControl(0, 0), "Enter full screen");
    EXPECT_EQ(tip->y(), -26);

    const auto close = addControl(600, 0);
    close->setName(Control::CLOSE_GUIDANCE_WARNING);
    tips->showToolTip(close, "Close");
    // For this name the tip sits to the left, its right edge on the control's left edge at 600,
    // and the triangle is turned to 6 by 12.
    EXPECT_EQ(tip->x() + tip->width(), 600);
    EXPECT_EQ(triangle(), (Rectangle{600, 18, 6, 12}));
}

} // namespace
} // namespace player
