#include "player/controls/bar/ControlBar.h"

#include "player/beacons/StatsLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/volume/VolumeControlContainer.h"
#include "player/fixtures/ViewTest.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/ToggleIconButton.h"
#include "runtime/display/TextField.h"

using namespace player;
using namespace runtime;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

constexpr std::uint32_t PINK = 0xF54897;
constexpr std::uint32_t GROUND = 0x0000FF;

/// A bar of 640 by 44 in the stage's corner, on a blue ground.
struct Bar : ViewTest {
    Bar()
    {
        ground->graphics().beginFill(GROUND);
        ground->graphics().drawRect(0, 0, 1280, 720);
        bar->setWidth(640);
        bar->setHeight(44);
        bar->setVisible(true);
    }

    void settle() { ASSERT_TRUE(comeToRest()); }

    void build()
    {
        bar->enableAccessibility();
        settle();
    }

    /// "NAME X" of each control that shows.
    std::vector<std::string> controls() const
    {
        std::vector<std::string> found;
        for (const auto& child : bar->children()) {
            if (child->showing() && dynamic_cast<AccessibleSprite*>(child.get()))
                found.push_back(child->name() + " " + numberText(child->localToStage({}).x));
        }
        return found;
    }

    template <class Node = DisplayObject>
    std::shared_ptr<Node> child(std::string_view name) const
    {
        return std::dynamic_pointer_cast<Node>(bar->childNamed(name));
    }

    double rightEdge(std::string_view name) const { return child(name)->x() + child(name)->width(); }

    const std::shared_ptr<Shape> ground = stage.add<Shape>();
    const std::shared_ptr<ControlBar> bar = stage.add<ControlBar>(PINK);
};

TEST_F(Bar, IsNotBuiltUntilItMayShowAndIsInTheTabRingOnlyWhileItMay)
{
    trace.watch(*bar, {ResizeEvent::RESIZE, VisibilityEvent::SHOW});
    SimpleEventBus::addEventListener(
        AccessibleComponentEvent::REGISTER, trace.listener([this](const AccessibleComponentEvent& event) {
            trace.add("register " + std::to_string(event.tabIndex));
        }));
    SimpleEventBus::addEventListener(
        AccessibleComponentEvent::DEREGISTER, trace.listener([this] { trace.add("deregister"); }));
    bar->setPlayMode(true);
    bar->setEmbedEnabled(true);
    settle();
    EXPECT_EQ(bar->childCount(), 0);
    EXPECT_THAT(trace.take(), IsEmpty());

    build();
    EXPECT_THAT(
        controls(), UnorderedElementsAre("pause 0", "VolumeContainer 45", "enter_full_screen 596", "embed 551"));
    EXPECT_THAT(trace.take(), ElementsAre("register 1", "register 2", "register 3", "register 7", "resize", "show"));

    bar->disableAccessibility();
    bar->setSubtitlesEnabled(true);
    settle();
    EXPECT_THAT(trace.take(), testing::AllOf(testing::SizeIs(5), Each("deregister")));
}

TEST_F(Bar, ControlsCloseRanksAndTheGapsBetweenThemAreNotPainted)
{
    bar->setIncludeChromecast(true);
    bar->setIncludePopout(true);
    bar->setEmbedEnabled(true);
    build();
    bar->setSubtitlesEnabled(true);
    settle();
    EXPECT_THAT(controls(),
        UnorderedElementsAre("play 0", "VolumeContainer 45", "enter_full_screen 596", "subtitles_on 551",
            "chromecast 506", "pop_out_player 461", "embed 416"));
    for (const int gap : {44, 89, 415, 460, 595})
        EXPECT_THAT((std::array{stage.pixel(gap - 1, 1), stage.pixel(gap, 1), stage.pixel(gap + 1, 1)}),
            ElementsAre(0, GROUND, 0));

    bar->setSubtitlesEnabled(false);
    bar->setIncludeFullScreen(false);
    bar->setIncludePopout(false);
    bar->setIncludeVolumeControl(false);
    settle();
    EXPECT_THAT(controls(), UnorderedElementsAre("play 0", "chromecast 596", "embed 551"));
    EXPECT_EQ(stage.pixel(89, 1), 0u);
    EXPECT_EQ(stage.stalePixels(), 0);
}

TEST_F(Bar, EachFrameShowsAWholeLayoutInWhichNothingOverlaps)
{
    bar->setSubtitlesEnabled(true);
    bar->setSubtitlesRequested(true);
    bar->setEmbedEnabled(true);
    bar->setCurrentTime("00:01");
    bar->setEndTime("01:00");
    build();

    // From left to right edge, each control and time that shows, as the screen has it.
    const auto layout = [this] {
        std::map<std::string, std::pair<double, double>> spans;
        for (const auto& node : bar->children()) {
            if (node->showing()
                && (dynamic_cast<AccessibleSprite*>(node.get()) || dynamic_cast<TextField*>(node.get())))
                spans[node->name()] = {node->localToStage({}).x, node->localToStage({}).x + node->width()};
        }
        return spans;
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"the subtitles fail", [this] { bar->setSubtitlesEnabled(false); }},
        {"the subtitles come back", [this] { bar->setSubtitlesEnabled(true); }},
        {"the embed button goes", [this] { bar->setEmbedEnabled(false); }},
        {"the bar narrows", [this] { bar->setWidth(400); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        stage.runFrames();
        const auto first = layout();
        for (auto one = first.begin(); one != first.end(); ++one) {
            for (auto other = std::next(one); other != first.end(); ++other)
                EXPECT_TRUE(one->second.second <= other->second.first || other->second.second <= one->second.first)
                    << change << ": " << one->first << " and " << other->first;
        }
        settle();
        EXPECT_EQ(layout(), first) << change;
    }
}

TEST_F(Bar, TheTimesEndAMarginBeforeTheButtonsAtAnyDpi)
{
    bar->setCurrentTime("01:15");
    build();
    EXPECT_FALSE(child("endTimeLabel")->visible());
    EXPECT_DOUBLE_EQ(rightEdge("currentTimeLabel"), 585);

    bar->setEndTime("10:00");
    settle();
    EXPECT_EQ(child<TextField>("endTimeLabel")->text(), "/ 10:00");
    EXPECT_DOUBLE_EQ(rightEdge("endTimeLabel"), 585);
    EXPECT_DOUBLE_EQ(rightEdge("currentTimeLabel"), child("endTimeLabel")->x());

    DPIcalculator::setDPImultiplier(2);
    bar->setHeight(88);
    settle();
    EXPECT_THAT(controls(), UnorderedElementsAre("play 0", "VolumeContainer 90", "enter_full_screen 552"));
    EXPECT_DOUBLE_EQ(rightEdge("endTimeLabel"), 530);
    EXPECT_EQ(child<TextField>("endTimeLabel")->textFormatAt(0).size, 22);
}

TEST_F(Bar, ANewTimeRepaintsItsLabelAndNothingElse)
{
    bar->setCurrentTime("01:15");
    bar->setEndTime("10:00");
    build();
    stage.takeRepaints();

    bar->setCurrentTime("01:16");
    bar->setEndTime("10:00");
    settle();
    EXPECT_THAT(stage.takeRepaints(), ElementsAre(child("currentTimeLabel")->stageBounds().grown(1).roundedOutward()));
}

TEST_F(Bar, TellsTheScreenReaderOnEnteringFullScreenAndNotOnLeaving)
{
    stage->addEventListener(ScreenReaderAlertEvent::SAY_ALERT,
        trace.listener([this](const ScreenReaderAlertEvent& alert) { trace.add(alert.message); }));
    build();
    for (const bool fullScreen : {true, false}) {
        bar->setIsFullScreen(fullScreen);
        settle();
    }
    EXPECT_THAT(trace.take(),
        ElementsAre("Press escape to exit full screen. Whilst in full screen use the space bar to activate controls."));
}

TEST_F(Bar, HidingDropsTooltipsAndHighlightsAndAShowDuringTheFadeWins)
{
    build();
    child<IconButton>("play")->focusIn();
    settle();
    EXPECT_EQ(stage.pixel(1, 1), PINK);

    trace.watch(*stage, {ToolTipEvent::HIDE});
    bar->setVisible(false);
    stage.runFrames(5);
    bar->setVisible(true);
    settle();
    EXPECT_THAT(trace.take(), Contains(ToolTipEvent::HIDE));
    EXPECT_EQ(stage.pixel(1, 1), 0u);

    bar->setVisible(false);
    settle();
    EXPECT_FALSE(bar->showing());
}

/// The open slider begins at 89.
struct Volume : Bar {
    Volume()
    {
        build();
        volume = child<VolumeControlContainer>("VolumeContainer");
        traceReports();
        StatsLogger::setWyvelReportAction(
            {trace.owner(), [this](const std::string& action, const std::string& control, const Value& data) {
                 trace.add(control + " " + action + (data.has("volume") ? " " + data["volume"].toText() : ""));
             }});
        trace.watch(*bar, {VolumeEvent::MUTE, VolumeEvent::UNMUTE});
        bar->addEventListener(VolumeEvent::CHANGE, trace.listener([this](const VolumeEvent& change) {
            trace.add("change " + fixedText(change.level * 11, 2));
        }));
    }

    static Point barOf(int step) { return {94.0 + 6 * step, 22}; }

    void hover(Point point)
    {
        stage.moveTo(point);
        settle();
    }

    /// One mark for each bar: "=" in the highlight colour, "|" white, "." grey; blank where there is none.
    std::string bars() const
    {
        const std::map<std::uint32_t, char> marks{{PINK, '='}, {0xFFFFFF, '|'}, {0x808080, '.'}, {0, ' '}};
        std::string row;
        for (int step = 1; step <= 11; ++step)
            row += marks.at(stage.pixel(static_cast<int>(barOf(step).x), 22));
        return row;
    }

    static constexpr Point MUTE_BUTTON{67, 22};
    std::shared_ptr<VolumeControlContainer> volume;
};

TEST_F(Volume, ShowsTheNearestStepToThePlayersLevel)
{
    struct Case {
        double level;
        bool muted;
        std::string bars;
    };
    hover(MUTE_BUTTON);
    EXPECT_EQ(bars(), "=======|...");
    for (const auto& [level, muted, expected] : std::vector<Case>{{0.7, true, "..........."}, {1, false, "==========|"},
             {0.05, false, "|.........."}, {1.05, false, "|.........."}, {NaN, false, "|.........."}}) {
        bar->updateVolume(level, muted);
        settle();
        EXPECT_EQ(bars(), expected) << level;
        EXPECT_EQ(volume->accessibilityProperties()->name, muted ? "Unmute" : "Mute");
    }
}

TEST_F(Volume, ThePointerPreviewsAStepAndAClickOnlyAsksForIt)
{
    hover(MUTE_BUTTON);
    hover(barOf(3));
    EXPECT_EQ(bars(), "==|........");
    EXPECT_FALSE(volume->enableToolTip());
    EXPECT_THAT(trace.take(), IsEmpty());

    stage.click(barOf(3));
    volume->focusIn();
    settle();
    EXPECT_THAT(trace.take(), ElementsAre("change 3.00", "volume_slider click 3"));
    EXPECT_EQ(volume->accessibilityImplementation()->get_accValue(0), "Volume level 3");
    EXPECT_EQ(stage.pixel(46, 1), 0u) << "the focus that the click brings lit the mute button";

    hover(MUTE_BUTTON);
    EXPECT_EQ(bars(), "=======|...");
    hover({300, 200});
    EXPECT_EQ(bars(), "           ");
    EXPECT_TRUE(volume->enableToolTip()) << "the keyboard gets no tooltip once the pointer has been there";
}

TEST_F(Volume, MutesAndUnmutesByPointerAndByKey)
{
    stage.click(MUTE_BUTTON);
    volume->focusActivated();
    bar->updateVolume(0.7, true);
    volume->focusActivated();
    EXPECT_THAT(trace.take(),
        ElementsAre("mute click", VolumeEvent::MUTE, "mute key_press", VolumeEvent::MUTE, "unmute key_press",
            VolumeEvent::UNMUTE));
}

TEST_F(Volume, ARunOfKeysStopsAtTheEndsAndIsReportedOnce)
{
    stage->setFocus(volume);
    volume->focusIn();
    for (int press = 0; press < 5; ++press) {
        stage.hitKey(KeyCode::UP);
        clock.advance(100ms);
    }
    clock.advance(1690ms);
    EXPECT_THAT(trace.take(), ElementsAre("change 9.00", "change 10.00", "change 11.00"));
    clock.advance(20ms);
    EXPECT_THAT(trace.take(), ElementsAre("volume_slider key_press 11"));

    bar->updateVolume(0.7, true);
    for (const auto key : {KeyCode::LEFT, KeyCode::RIGHT, KeyCode::DOWN, KeyCode::HOME})
        stage.hitKey(key);
    bar->destroy();
    clock.advance(3s);
    EXPECT_THAT(trace.take(), ElementsAre("change 1.00"));
}

TEST_F(Volume, ClosesWhenTheFocusMovesOnAndWhenItsSizeChangesInMidSlide)
{
    volume->focusIn();
    settle();
    stage->setFocus(child<IconButton>("play"));
    volume->focusOut();
    stage.runFrames(3);
    DPIcalculator::setDPImultiplier(3);
    settle();
    EXPECT_TRUE(stage.inkBounds({120, 0, 300, 44}).empty());
}

} // namespace
