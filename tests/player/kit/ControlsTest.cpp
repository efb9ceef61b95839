/*
 * Tests the building blocks of the controls from two sides. The accessible sprite is judged by the
 * events it sends as it joins and leaves the focus ring, and by what its button and slider
 * implementations tell a screen reader. The buttons are judged by their pixels, their reports and
 * the clicks that reach the stage. Changes to a button are mostly drawn in a later commit, so
 * tests run frames or wait for rest before they read a pixel.
 */
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/ViewTest.h"
#include "player/host/ExternalEvent.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/AccessibleImplementations.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/Invalidator.h"
#include "player/kit/LinkTextButton.h"
#include "player/kit/SwitchIconButton.h"
#include "player/kit/TextButton.h"
#include "player/kit/TextEngineTextField.h"
#include "runtime/base/Replacement.h"
#include "runtime/base/Text.h"

using namespace player;
using namespace runtime;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

struct AccessibleControl : ViewTest {
    AccessibleControl()
    {
        SimpleEventBus::addEventListener(
            AccessibleComponentEvent::REGISTER, trace.listener([this](const AccessibleComponentEvent& event) {
                // The line ends in " in place" when the event's insert flag is false.
                trace.add("register " + std::to_string(event.tabIndex) + (event.insert ? "" : " in place"));
            }));
        SimpleEventBus::addEventListener(
            AccessibleComponentEvent::DEREGISTER, trace.listener([this] { trace.add("deregister"); }));
        SimpleEventBus::addEventListener(
            AccessibleComponentEvent::UPDATE, trace.listener([this] { trace.add("update"); }));
        SimpleEventBus::addEventListener(ExternalEvent::DISPATCH_EXTERNAL,
            trace.listener(
                [this](const ExternalEvent& event) { trace.add(event.externalType + ": " + event.payload.toText()); }));
        // Watched on the stage, so these are seen only when they come up from a control that is on
        // it.
        trace.watch(*stage, {ToolTipEvent::SHOW, ToolTipEvent::HIDE, KeyEvent::DOWN, KeyEvent::UP});
    }

    // Starts off the stage, and each test decides when to add it.
    const std::shared_ptr<AccessibleSprite> control = make<AccessibleSprite>();
};

TEST_F(AccessibleControl, JoinsTheRingOnceItIsOnTheStageAndTakesItsTooltipAlongWhenItLeaves)
{
    // Off the stage a request only waits, and the later one replaces the earlier: a single
    // registration with index 7 follows. Leaving the stage and returning adds no other.
    control->registerAccessibleComponent();
    control->registerAccessibleComponent(7, false);
    EXPECT_THAT(trace.take(), IsEmpty());

    stage->addChild(control);
    control->removeFromParent();
    stage->addChild(control);
    control->showToolTip();
    // The tooltip must be hidden first, while the control can still send events through the stage.
    control->destroy();
    EXPECT_THAT(trace.take(), ElementsAre("register 7 in place", ToolTipEvent::SHOW, ToolTipEvent::HIDE, "deregister"));
}

TEST_F(AccessibleControl, DestroyedWhileWaitingItNeverJoins)
{
    control->registerAccessibleComponent();
    // The waiting request is dropped, so the later addChild registers nothing. The deregistration
    // is sent even though the control never joined.
    control->destroy();
    stage->addChild(control);
    EXPECT_THAT(trace.take(), ElementsAre("deregister"));
}

TEST_F(AccessibleControl, AnnouncesOnlyNewWordsAndWarnsInsideAnotherControl)
{
    // The second round repeats the words of the first and is not announced: three calls, two
    // updates.
    for (const auto description : {"", "", "Plays"})
        control->setAccessibleProperties("Play", description);
    // A control inside another draws a warning but is registered all the same, with the default
    // index 100.
    stage.add<AccessibleSprite>()->addChild(control);
    control->registerAccessibleComponent();

    EXPECT_THAT(trace.take(),
        ElementsAre("update", "update", StartsWith("warning: Attempting to add accessible component Play to a parent"),
            "register 100"));
}

TEST_F(AccessibleControl, AsAButtonHasOneStateAndIsPressedWithSpaceOnlyWhileEnabled)
{
    stage->addChild(control);
    auto& button = *control->accessibilityImplementation();
    EXPECT_EQ(button.get_accState(0), MSAAConstants::STATE_SYSTEM_FOCUSABLE);
    // The default action is played as a key going down and up. The same call while disabled sends
    // nothing, so the trace ends with one pair.
    button.accDoDefaultAction(0);

    control->setEnabled(false);
    EXPECT_EQ(button.get_accState(0), MSAAConstants::STATE_SYSTEM_UNAVAILABLE);
    button.accDoDefaultAction(0);
    // The states are not combined: once focused, the disabled button reports FOCUSED alone.
    stage->setFocus(control);
    EXPECT_EQ(button.get_accState(0), MSAAConstants::STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(button.get_accState(3), MSAAConstants::STATE_SYSTEM_NORMAL);
    EXPECT_THAT(trace.take(), ElementsAre(KeyEvent::DOWN, KeyEvent::UP));
}

TEST_F(AccessibleControl, AsASliderKeepsItsValueAndTellsOnlyAnActiveReader)
{
    struct Reader final : Accessibility {
        bool active() const override { return running; }
        void sendEvent(DisplayObject&, std::uint32_t, std::uint32_t type) override { events.push_back(type); }

        bool running = false;
        std::vector<std::uint32_t> events;
    } reader;
    // Puts the reader in place of the real accessibility service until the end of the scope.
    const Replacement<Accessibility> installed(reader);
    const auto slider = make<AccessibleSliderImplementation>(control);
    EXPECT_EQ(slider->get_accName(0), std::nullopt);
    control->setAccessibleProperties("Seek bar");
    EXPECT_EQ(slider->get_accName(0), "Seek bar ");

    // The reader is not running, so no event is sent, but the value is kept and can still be asked
    // for. Only the second update reaches the reader.
    control->dispatchEvent(AccessibleSliderUpdateEvent(AccessibleSliderUpdateEvent::UPDATE, "0:01"));
    EXPECT_EQ(slider->get_accValue(0), "0:01");
    reader.running = true;
    control->dispatchEvent(AccessibleSliderUpdateEvent(AccessibleSliderUpdateEvent::UPDATE, "0:02"));
    EXPECT_THAT(reader.events, ElementsAre(MSAAConstants::EVENT_OBJECT_VALUECHANGE));
}

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr Rectangle SQUARE{0, 0, 44, 44};
// The two glyphs differ in both position and size, so the bounds of the ink alone tell which icon
// is drawn.
constexpr Rectangle PLAY_GLYPH{16, 14, 14, 16};
constexpr Rectangle PAUSE_GLYPH{16, 15, 12, 14};
constexpr Point MIDDLE{22, 22};
constexpr Point ELSEWHERE{500, 500};

struct Buttons : ViewTest {
    Buttons()
    {
        traceReports();
        stage->addEventListener(PointerEvent::CLICK, trace.listener([this](const Event& click) {
            trace.add("owner hears " + dynamic_cast<DisplayObject&>(*click.target()).name());
        }));
    }

    // Sizes and colours the button and waits until it is drawn. A second button lands on top of
    // the first, as neither is moved.
    template <class Button, class... Arguments>
    std::shared_ptr<Button> add(Arguments&&... arguments)
    {
        const auto button = stage.add<Button>(std::forward<Arguments>(arguments)...);
        button->setWidth(44);
        button->setHeight(44);
        button->setHighlightColour(RED);
        button->setHighlightForeColour(GREEN);
        EXPECT_TRUE(comeToRest());
        return button;
    }

    auto addToggle()
    {
        return add<VantorToggleIconButton>("play", IconsUtil::PLAY(), "Play", "pause", IconsUtil::PAUSE(), "Pause");
    }

    void point(Point position)
    {
        stage.moveTo(position);
        EXPECT_TRUE(comeToRest());
    }
};

TEST_F(Buttons, EachKindReportsAPressBeforeItsOwnerHearsOfIt)
{
    const std::array<std::shared_ptr<BaseButton>, 5> buttons{
        add<VantorIconButton>("id", IconsUtil::CLOSE(), ""),
        add<VantorToggleIconButton>("id", IconsUtil::PLAY(), "", "other", IconsUtil::PAUSE(), ""),
        add<VantorSwitchIconButton>("id", IconsUtil::SUBTITLES(), "", "other", ""),
        add<VantorTextButton>("id", "", "OK"),
        add<LinkTextButton>("id", "", "", "Help"),
    };
    for (const auto& button : buttons) {
        // All five lie in the same place. Adding one again brings it to the front, so that the
        // click hits it and not the last one made.
        stage->addChild(button);
        button->focusActivated();
        EXPECT_THAT(trace.take(), ElementsAre("report id key_press", "owner hears id"));

        // Either untracked or disabled, a button makes no report, yet its owner still hears the
        // press. An owner therefore can't take a click as proof that the button was enabled.
        button->trackActions = false;
        stage.click(*button);
        button->trackActions = true;
        button->setEnabled(false);
        button->focusActivated();
        EXPECT_THAT(trace.take(), ElementsAre("owner hears id", "owner hears id"));

        button->setEnabled(true);
        stage.click(*button);
        // Destroying ends the reports but does not take the button off the stage, so its click is
        // still heard there.
        button->destroy();
        stage.click(*button);
        EXPECT_THAT(trace.take(), ElementsAre("report id click", "owner hears id", "owner hears id"));
    }
}

TEST_F(Buttons, AToggleTakesItsIdAtOnceAndItsLookWithTheCommitAlsoWhenItMovesToo)
{
    const auto toggle = addToggle();
    stage->addEventListener(
        ToolTipEvent::SHOW, trace.listener([&](const ToolTipEvent& tip) { trace.add("tip " + tip.toolTipText); }));
    EXPECT_EQ(stage.inkBounds(SQUARE), PLAY_GLYPH);

    point(MIDDLE);
    toggle->setSelected(true);
    // Changes the size in the same commit as the selection, which must not cost the toggle its new
    // look. The name has changed already, before a frame has run.
    toggle->setHeight(43);
    EXPECT_EQ(toggle->name(), "pause");
    stage.runFrames();
    EXPECT_THAT(trace.take(), ElementsAre("tip Pause"));
    EXPECT_EQ(stage.pixel(17, 22), GREEN);

    point(ELSEWHERE);
    EXPECT_EQ(stage.inkBounds(SQUARE), PAUSE_GLYPH);

    DPIcalculator::setDPImultiplier(2);
    toggle->setWidth(88);
    toggle->setHeight(88);
    stage.runFrames();
    toggle->setSelected(false);
    stage.runFrames();
    // The play glyph's bounds doubled: 16, 14, 14, 16 become 32, 28, 28, 32.
    EXPECT_EQ(stage.inkBounds({0, 0, 88, 88}), (Rectangle{32, 28, 28, 32}));
}

TEST_F(Buttons, TheHighlightFollowsPointerAndFocusOnlyWhileEnabled)
{
    const auto toggle = addToggle();
    // The first pixel is the corner, where only a background can show, and the second lies inside
    // the glyph.
    const auto colours = [&] { return std::pair(stage.pixel(1, 1), stage.pixel(20, 22)); };
    toggle->setShowBackground(false);
    stage.runFrames();

    point({1, 1});
    EXPECT_EQ(colours(), std::pair(RED, GREEN));
    EXPECT_EQ(stage.cursor(), Cursor::Hand);
    // Disabling freezes the highlight: it stays although the pointer leaves. The change of colour
    // below makes the button settle into its plain look, black and white.
    toggle->setEnabled(false);
    point(ELSEWHERE);
    EXPECT_EQ(colours(), std::pair(RED, GREEN));

    toggle->setHighlightColour(0x0000FF);
    EXPECT_TRUE(comeToRest());
    EXPECT_EQ(colours(), std::pair(BLACK, WHITE));

    toggle->setEnabled(true);
    toggle->focusIn();
    EXPECT_TRUE(comeToRest());
    EXPECT_EQ(colours(), std::pair(0x0000FFu, GREEN));
}

TEST_F(Buttons, ASwitchShowsItsBarAndKeepsItsIconWhiteOverABlackWrapper)
{
    const auto button = add<SwitchIconButton>("on", IconsUtil::SUBTITLES(), "", "off", "");
    const auto bar = [&] { return stage.pixel(22, 40); };
    // The shift leaves the red byte of a pixel in the gap of the letter.
    const auto letterRed = [&] { return stage.pixel(22, 25) >> 16; };
    EXPECT_EQ(bar(), BLACK);

    button->setSelected(true);
    point(ELSEWHERE);
    EXPECT_EQ(stage.inkBounds({0, 32, 44, 12}), (Rectangle{2, 38, 40, 4}));
    EXPECT_EQ(bar(), RED);

    point(MIDDLE);
    // Under the pointer the bar darkens from 0xFF to 0x66 of red, to stand out from the highlight
    // behind it.
    EXPECT_EQ(bar(), 0x660000u);
    EXPECT_EQ(stage.pixel(15, 15), WHITE);
    EXPECT_GT(letterRed(), 0xF0u);
    // The wrapper changes what is seen at the letter from a high red value to nearly black.
    button->setNeedsWrapper(true);
    stage.runFrames();
    EXPECT_LT(letterRed(), 0x40u);
}

TEST_F(Buttons, AnImageTakesTheIconsPlaceUntilOneFails)
{
    const auto whitePngOf60By10 = fromHex("89504e470d0a1a0a0000000d494844520000003c0000000a0100000000c0a4006f0000000f"
                                          "4944415478da63f80f050cd4660000031c4fb145161b980000000049454e44ae426082");
    http.answer("http://h/icon", {.body = *whitePngOf60By10, .delay = 1s});
    const auto toggle = addToggle();

    toggle->setIconSrc("http://h/icon");
    // The image takes a second to come. Until then the place is empty, as the glyph goes as soon
    // as an image is asked for.
    stage.runFrames(2);
    EXPECT_TRUE(stage.inkBounds(SQUARE).empty());
    toggle->setSelected(true);
    EXPECT_TRUE(comeToRest());
    // The 60 pixels of width are held to the button's 44, and the height of 10 is centred: (44 -
    // 10) / 2 = 17. The search area is larger than the button, so that ink outside it would show
    // up.
    EXPECT_EQ(stage.inkBounds({0, 0, 100, 100}), (Rectangle{0, 17, 44, 10}));

    // When an image fails the glyph returns, and it is the pause glyph, because the toggle was
    // selected in the meantime.
    toggle->setIconSrc("http://h/missing");
    EXPECT_TRUE(comeToRest());
    EXPECT_EQ(stage.inkBounds(SQUARE), PAUSE_GLYPH);
}

TEST_F(Buttons, ATextButtonCentresItsLabelAndLosesItsHighlightToAClick)
{
    const auto button = add<TextButton>("id", "", "1");
    button->setLabel("00");
    stage.runFrames();
    const auto ink = stage.inkBounds(SQUARE);
    EXPECT_NEAR(ink.x + ink.width / 2, 22, 1);
    EXPECT_NEAR(ink.y + ink.height / 2, 22, 1);

    button->setEnabled(false);
    // Unlike the toggle, a text button takes its highlight even while disabled. The click then
    // removes it although the pointer has not moved.
    point(MIDDLE);
    EXPECT_EQ(stage.pixel(1, 1), RED);
    stage.click(MIDDLE);
    EXPECT_TRUE(comeToRest());
    EXPECT_EQ(stage.pixel(1, 1), BLACK);
}

TEST_F(Buttons, ALinkIsAsLargeAsItsTextWhichKeepsItsDesignSize)
{
    DPIcalculator::setDPImultiplier(1.5);
    const auto link = stage.add<LinkTextButton>("id", "", "", "Help", UXConstants::getTextFormat(20, WHITE));
    // Commits the change at once, so the link is measured under the new multiplier. The field it
    // is compared with must be made after this, under the same multiplier.
    Invalidator::commitTrackedImmediately([] { DPIcalculator::setDPImultiplier(2); });

    const auto text = TextFactory::getTextField("Help", UXConstants::getTextFormat(26, WHITE));
    EXPECT_EQ(link->width(), text->width());
    EXPECT_EQ(link->height(), text->height());
}

TEST_F(Buttons, ALinksHighlightIsAColourOrElseItsUnderline)
{
    for (const bool alwaysUnderline : {true, false}) {
        const auto link = stage.add<LinkTextButton>("id", "", "", "Manage", std::nullopt, alwaysUnderline);
        link->setHighlightColour(RED);
        // The row of the underline, found from the baseline of a separate field with the same
        // words.
        const int row = static_cast<int>(TextFactory::getTextField("Manage")->baseline()) + 7;

        point({5, 5});
        // With a lasting underline the highlight shows as its colour, white turning red. Without
        // one the highlight is the appearance of the line itself, which stays white and ignores
        // the red.
        EXPECT_EQ(stage.pixel(0, row), alwaysUnderline ? RED : WHITE);
        point(ELSEWHERE);
        EXPECT_EQ(stage.pixel(0, row), alwaysUnderline ? WHITE : BLACK);
        // Clears the place, so that the second link's pixels are not mixed with those of the
        // first.
        link->removeFromParent();
    }
}

} // namespace
