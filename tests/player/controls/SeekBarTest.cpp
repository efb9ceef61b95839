#include "player/controls/TimelineTest.h"
#include "player/kit/DPIcalculator.h"
#include "player/texts/Locale.h"

namespace player {
namespace {

using runtime::KeyCode;
using runtime::PointerEvent;
using runtime::Rectangle;
using testing::ElementsAre;
using testing::IsEmpty;

struct SeekBarTest : TimelineTest {
    void focus()
    {
        stage->setFocus(bar);
        bar->focusIn();
    }

    void hitKeys(std::initializer_list<std::uint32_t> keys)
    {
        for (const auto key : keys)
            stage.hitKey(key);
        clock.advance(200ms);
    }

    std::string spokenValue() const { return bar->accessibilityImplementation()->get_accValue(0).value_or(""); }
    std::uint32_t trackPixel(int x) const { return stage.pixel(static_cast<int>(LEFT) + x, static_cast<int>(TRACK_Y)); }
    /// Above the track, where only the thumb is.
    Rectangle thumb() const { return stage.inkBounds({0, TRACK_Y - 7, 640, 1}); }
};

TEST_F(SeekBarTest, AClickSeeksToThePointerWithinTheEnds)
{
    const std::pair<double, std::string> cases[]{
        {150, "seek 150"}, {-15, "seek 0"}, {599, "seek 600"}, {615, "seek 600"}};
    for (const auto& [x, seek] : cases) {
        stage.click(onTrack(x));
        EXPECT_THAT(trace.take(), ElementsAre(seek, "report seek_bar click")) << x;
    }
}

TEST_F(SeekBarTest, ADragMovesOnlyTheThumbAndSeeksOnceWhereverItEnds)
{
    const auto neighbour = stage.add<runtime::Sprite>();
    neighbour->graphics().beginFill(0);
    neighbour->graphics().drawRect(0, 0, 640, 100);
    trace.watch(*neighbour, {PointerEvent::OVER, PointerEvent::ROLL_OVER});
    playTo(100);

    stage.press(onTrack(100));
    stage.moveTo({LEFT + 400, 50});
    playTo(101);
    EXPECT_EQ(tip, "06:40 at 400");
    EXPECT_EQ(thumb().x, LEFT + 395);
    EXPECT_EQ(trackPixel(100), COLOUR);
    EXPECT_EQ(trackPixel(101), 0U);

    stage.release({LEFT + 400, 50});
    EXPECT_THAT(trace.take(), ElementsAre("seek 400", "report seek_bar drag"));
    EXPECT_EQ(tip, "");
}

TEST_F(SeekBarTest, HoveringShowsTheTimeAndMarksItAwayFromTheThumb)
{
    playTo(75.4);
    stage.moveTo(onTrack(300));
    EXPECT_EQ(tip, "05:00 at 300 with needle");
    stage.moveTo(onTrack(75));
    EXPECT_EQ(tip, "01:15 at 75");
    stage.moveTo({0, 0});
    EXPECT_EQ(tip, "");
}

TEST_F(SeekBarTest, QuickPressesAddUpToOneSeekAfterTheLastRelease)
{
    playTo(100);
    focus();
    for (int press = 0; press < 3; ++press) {
        stage.hitKey(KeyCode::RIGHT);
        clock.advance(199ms);
    }
    EXPECT_THAT(trace.lines(), IsEmpty());
    EXPECT_EQ(tip, "01:58 at 118");

    clock.advance(1ms);
    EXPECT_THAT(trace.take(), ElementsAre("seek 118", "report seek_bar key_press"));
    EXPECT_EQ(spokenValue(), "Playback time is 01:58");
    EXPECT_EQ(tip, "");

    Locale::setCode("cy");
    hitKeys({KeyCode::LEFT, KeyCode::DOWN, KeyCode::SPACE, KeyCode::UP});
    EXPECT_EQ(spokenValue(), "01:34");

    trace.take();
    bar->focusOut();
    hitKeys({KeyCode::RIGHT});
    EXPECT_THAT(trace.lines(), IsEmpty());
}

TEST_F(SeekBarTest, NeitherKeysNorAPressStartFromWhereTheFocusArrived)
{
    stage.moveTo(onTrack(450));
    focus();
    playTo(300);
    hitKeys({KeyCode::RIGHT});
    EXPECT_THAT(trace.take(), ElementsAre("seek 306", "report seek_bar key_press"));

    stage.hitKey(KeyCode::RIGHT);
    stage.click(onTrack(450));
    clock.advance(1s);
    EXPECT_THAT(trace.take(), ElementsAre("seek 450", "report seek_bar click"));
}

TEST_F(SeekBarTest, AScreenReaderFindsThePlayedTimeBetweenTheEnds)
{
    const auto position = [this] {
        const auto range = bar->accessibilityImplementation()->get_accRange(0).value();
        return std::vector{range.minimum, range.maximum, range.current};
    };
    playTo(100);
    EXPECT_THAT(position(), ElementsAre(0, 600, 100));
    playTo(101.5);
    EXPECT_THAT(position(), ElementsAre(0, 600, 101.5));
}

TEST_F(SeekBarTest, WithoutARangeNothingIsSent)
{
    const std::pair<std::string, std::function<void()>> cases[]{
        {"no time", [&] { playTo(runtime::NaN); }},
        {"new item", [&] { store.setData(ApplicationContext::MEDIA_INFO, std::make_shared<MediaInfo>()); }},
        {"reset", [] { SimpleEventBus::dispatchEvent(PlayerEvent(PlayerEvent::RESET)); }},
        {"short simulcast",
            [&] {
                goLive(true);
                playLive(0, 45, 45, 45);
            }},
    };
    for (const auto& [name, loseRange] : cases) {
        SCOPED_TRACE(name);
        playTo(300);
        loseRange();
        store.setData(ApplicationContext::UI_ACTIVE, false);
        store.setData(ApplicationContext::UI_ACTIVE, true);
        comeToRest();
        stage.click(onTrack(150));
        focus();
        hitKeys({KeyCode::RIGHT});
        EXPECT_THAT(trace.take(), IsEmpty());
        EXPECT_EQ(trackPixel(100), 0U);
        EXPECT_EQ(thumb().x, LEFT - 5);
    }
}

TEST_F(SeekBarTest, FollowsTheViewersActivityWithoutNewTimes)
{
    setOptions(R"({"controls": {"always": true}})");
    store.setData(ApplicationContext::UI_ACTIVE, false);
    stage.click(onTrack(150));
    EXPECT_THAT(trace.take(), IsEmpty());
    EXPECT_EQ(tip, "");

    store.setData(ApplicationContext::UI_ACTIVE, true);
    stage.click(onTrack(150));
    EXPECT_THAT(trace.take(), ElementsAre("seek 150", "report seek_bar click"));
}

TEST_F(SeekBarTest, OutOfSightItAsksForNoFrameYetShowsAndStepsFromTheTimeOfNow)
{
    const auto playHidden = [&](double until) {
        store.setData(ApplicationContext::UI_ACTIVE, false);
        comeToRest();
        ASSERT_FALSE(bar->showing());
        for (const double time : {until - 20, until - 10.25, until}) {
            publishTimes(time);
            EXPECT_TRUE(clock.idle()) << time;
        }
    };

    playHidden(300);
    store.setData(ApplicationContext::UI_ACTIVE, true);
    comeToRest();
    EXPECT_EQ(thumb().x, LEFT + 300 - 5);
    EXPECT_EQ(trackPixel(290), COLOUR);
    EXPECT_EQ(trackPixel(310), 0U);

    // A key comes before the activity that it brings.
    focus();
    playHidden(400);
    stage.hitKey(KeyCode::RIGHT);
    store.setData(ApplicationContext::UI_ACTIVE, true);
    comeToRest();
    EXPECT_THAT(trace.take(), ElementsAre("seek 406", "report seek_bar key_press"));
}

TEST_F(SeekBarTest, LiveMediaEarnsTheBarByItsWindow)
{
    goLive();
    for (const auto& [window, shows] : {std::pair{29, false}, {30, true}, {10, true}}) {
        playLive(0, window, window, window);
        EXPECT_EQ(bar->showing(), shows) << window;
    }

    setOptions(R"({"controls": {"enableLiveRewind": false}})");
    EXPECT_FALSE(seekBar->canShowView());
    setOptions(R"({"controls": {"enableLiveRewind": true, "mode": "controls"}})");
    EXPECT_FALSE(seekBar->canShowView());
    setOptions(R"({"controls": {"mode": "default"}})");
    EXPECT_TRUE(seekBar->canShowView());

    goLive(false, false);
    playLive(0, 600, 600, 600);
    EXPECT_FALSE(seekBar->canShowView());
}

TEST_F(SeekBarTest, ASimulcastIsSoughtFromAMinuteInToTheLivePointByTheClock)
{
    properties->isBSTime = true;
    goLive(true);
    playLive(-60, 100, 300, 600);
    EXPECT_EQ(trackPixel(50), COLOUR);
    EXPECT_EQ(trackPixel(299), 0x660000U);
    EXPECT_EQ(trackPixel(300), 0U);

    stage.click(onTrack(0));
    stage.click(onTrack(500));
    EXPECT_THAT(trace.take(), ElementsAre("seek 0", "report seek_bar click", "seek 300", "report seek_bar click"));
    EXPECT_EQ(tip, "13:05 at 300");
}

TEST_F(SeekBarTest, OnlyMediaOnDemandJumpsToItsEnd)
{
    playTo(590);
    SimpleEventBus::dispatchEvent(PlayerEvent(PlayerEvent::ENDED));
    EXPECT_EQ(bar->value(), 600);

    goLive();
    playLive(0, 100, 300, 600);
    SimpleEventBus::dispatchEvent(PlayerEvent(PlayerEvent::ENDED));
    EXPECT_EQ(bar->value(), NOON + 100);
}

TEST_F(SeekBarTest, RepaintsOnlyWhenThePlayheadReachesAnotherPixel)
{
    playTo(100.6);
    stage.takeRepaints();
    playTo(100.8);
    EXPECT_THAT(stage.takeRepaints(), IsEmpty());

    playTo(101.6);
    const auto repaints = stage.takeRepaints();
    EXPECT_FALSE(repaints.empty());
    for (const auto& area : repaints)
        EXPECT_EQ(area, area.intersected({LEFT - 2, TRACK_Y - 10, 112, 20}));
    EXPECT_TRUE(clock.idle());
    EXPECT_EQ(stage.stalePixels(), 0);
}

TEST_F(SeekBarTest, FollowsTheDensity)
{
    playTo(300);
    DPIcalculator::setDPImultiplier(2);
    comeToRest();
    EXPECT_EQ(bar->height(), 88);
    EXPECT_EQ(stage.inkBounds({0, 0, 200, 360}), (Rectangle{LEFT, BAR_TOP + 36, 180, 16}));
    EXPECT_EQ(stage.inkBounds({0, 0, 640, BAR_TOP + 36}), (Rectangle{LEFT + 291, BAR_TOP + 28, 18, 8}));
}

} // namespace
} // namespace player
