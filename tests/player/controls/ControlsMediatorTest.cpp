#include "player/fixtures/WholePlayerTest.h"
#include "player/kit/ObservableSprite.h"
#include "player/records/UIinfo.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

using namespace player;
using namespace runtime;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Panel : WholePlayerTest {
    Panel() { launch(); }

    void play(std::string_view options = R"({"controls": {"always": true}})")
    {
        callJson("setUIOptions", options);
        load({.clip = {.durationS = 600}}, {{"autoPlay", true}, {"sessionID", "s1"}});
        clock.advance(1s);
    }

    void pauseAndRest()
    {
        call("pause");
        clock.advance(1s);
    }

    void click(std::string_view control)
    {
        stage.click(*find(control));
        clock.advance(1s);
    }

    Rectangle box() const
    {
        const auto panel = find("controlsContainer");
        return {panel->x(), panel->y(), panel->width(), panel->height()};
    }

    bool panelShows() const { return find("controlsContainer")->showing(); }

    /// Of the body, on the stage. A tip's name is its text.
    Rectangle tipBox(std::string_view text) const
    {
        const auto tip = find(text);
        if (!tip || !tip->showing())
            return {};
        const auto corner = tip->localToStage({});
        return {corner.x, corner.y, tip->width(), tip->height() - 6};
    }

    static constexpr double TRACK_Y = 294;
};

TEST_F(Panel, IsAsHighAsTheBarsThatMayShowAndTellsTheHost)
{
    clock.advance(1s);
    EXPECT_EQ(box(), (Rectangle{0, 359, 640, 1}));
    EXPECT_EQ(last("uiinfo")["controlBarVisible"], Value(false));
    EXPECT_FALSE(panelShows());

    play();
    EXPECT_EQ(box(), (Rectangle{0, 272, 640, 88}));
    const auto info = last("uiinfo").asRecord<UIinfo>();
    EXPECT_EQ(info->controlsHeight, 88);
    EXPECT_EQ(info->referenceHeight, 44);
    EXPECT_TRUE(info->controlBarVisible && info->seekBarVisible && !info->markersBarVisible);

    for (const auto mode : {R"({"controls": {"mode": "controls"}})", R"({"controls": {"mode": "seekbar"}})"}) {
        callJson("setUIOptions", mode);
        clock.advance(1s);
        EXPECT_EQ(box(), (Rectangle{0, 316, 640, 44}));
    }
    EXPECT_EQ(stage.stalePixels(), 0);
}

TEST_F(Panel, APlainRecordFromTheHostGivesWayToAFreshOneAtTheNextLayout)
{
    play();
    callJson("setUIinfo", R"({"controlsHeight": 88, "controlsWidth": 640})");
    stage.resize({640, 400});
    clock.advance(1s);
    ASSERT_TRUE(last("uiinfo").asRecord<UIinfo>());
    EXPECT_EQ(store().getData(ApplicationContext::UI_INFO)->controlsHeight, 88);
}

TEST_F(Panel, InFullScreenItFloatsAboveTheBottomOfThePicture)
{
    play();
    click("enter_full_screen");
    EXPECT_EQ(box(), (Rectangle{448, 962, 1024, 88}));
    EXPECT_EQ(last("uiinfo")["isFullscreen"], Value(true));

    stage.resize({960, 720});
    clock.advance(1s);
    EXPECT_EQ(box(), (Rectangle{15, 630 - 15 - 88, 930, 88}));

    stage.resize({800, 450});
    clock.advance(1s);
    EXPECT_EQ(box(), (Rectangle{12, 350, 775, 88})) << "an odd margin must not put it between two pixels";

    stage.resize({600, 900});
    clock.advance(1s);
    EXPECT_EQ(box().bottom(), 900) << "in portrait it stands on the bottom of the media area";
}

TEST_F(Panel, AResizeMovesThePanelAndItsBarsInOneFrame)
{
    play();
    // As each frame on the screen has them: the panel's corner, and the right edge of the full-screen button.
    std::vector<std::string> placed;
    stage.onRepaint = [&] {
        const Point corner = find("controlsContainer")->localToStage({});
        const auto button = find("enter_full_screen");
        const std::string now = "panel at (" + numberText(corner.x) + ", " + numberText(corner.y) + "), button to "
            + numberText(button->localToStage({}).x + button->width());
        if (placed.empty() || placed.back() != now)
            placed.push_back(now);
    };
    stage.resize({800, 450});
    clock.advance(1s);
    EXPECT_THAT(placed, ElementsAre("panel at (0, 362), button to 800"));
}

TEST_F(Panel, FadesOutWithTheBarsKeepsItsSizeAndComesBackAtOnce)
{
    play("{}");
    stage.moveTo({300, 100});
    clock.advance(1s);
    EXPECT_TRUE(panelShows());

    clock.advance(1150ms);
    const auto panel = find("controlsContainer");
    EXPECT_THAT(panel->alpha(), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    stage.moveTo({300, 101});
    stage.runFrames(4);
    EXPECT_EQ(panel->alpha(), 1);
    clock.advance(1s);
    EXPECT_TRUE(panelShows());

    events.clear();
    clock.advance(2s);
    EXPECT_FALSE(panelShows());
    EXPECT_EQ(box().height, 88);
    EXPECT_THAT(heard({"uiinfo"}), IsEmpty());
}

TEST_F(Panel, StaysWhileThePointerRestsOnItOrADragFromItGoesOn)
{
    play("{}");
    stage.moveTo({300, 100});
    clock.advance(1s);
    stage.moveTo({300, 340});
    clock.advance(5s);
    EXPECT_TRUE(panelShows());

    stage.press({300, TRACK_Y});
    stage.moveTo({300, 100});
    clock.advance(5s);
    EXPECT_TRUE(panelShows());
    stage.release({300, 100});
    clock.advance(5s);
    EXPECT_FALSE(panelShows());
}

TEST_F(Panel, TheTipStandsOnItInsideTheDisplayAndTheNeedleLetsAClickThrough)
{
    play();
    pauseAndRest();
    stage.moveTo({16, TRACK_Y});
    stage.runFrames(3);
    stage.moveTo({10, TRACK_Y});
    EXPECT_EQ(tipBox("00:00").x, 2);
    stage.moveTo({630, TRACK_Y});
    EXPECT_EQ(tipBox("10:00").right(), 638);

    stage.moveTo({168, TRACK_Y});
    stage.runFrames(3);
    const auto tip = tipBox("02:30");
    EXPECT_NEAR(tip.x + tip.width / 2, 168, 0.5);
    EXPECT_NEAR(tip.bottom(), 272, 0.5);
    EXPECT_EQ(stage.inkBounds({100, 290, 200, 8}), (Rectangle{168, 290, 1, 8}));

    events.clear();
    stage.click({168, TRACK_Y});
    clock.advance(1s);
    EXPECT_THAT(heard({"seeking"}), ElementsAre("seeking"));

    // A seek hides the tip. The first one did so too, but the focus that came with it brought the tip back.
    stage.press({320, TRACK_Y});
    EXPECT_FALSE(tipBox("05:00").empty());
    stage.release({320, TRACK_Y});
    EXPECT_TRUE(tipBox("05:00").empty());
}

TEST_F(Panel, TipsStandOnTheStripThatTheyBelongTo)
{
    play();
    callJson("setData", R"({"name": "Vantor.markers", "data": [
        {"type": "chapter", "start": 0, "text": "One", "description": "The first chapter"},
        {"type": "key", "start": 150, "description": "A goal"}]})");
    pauseAndRest();
    const auto panel = box();
    ASSERT_EQ(panel.height, 88 + 72);

    stage.moveTo({168, TRACK_Y});
    stage.runFrames(3);
    stage.moveTo({168, TRACK_Y + 1});
    EXPECT_NEAR(tipBox("02:30").bottom(), 272, 0.5);
    EXPECT_GE(tipBox("02:30").height, 34);
    stage.moveTo({400, 255});
    EXPECT_NEAR(tipBox("The first chapter").bottom(), 272 - 34 - 12, 0.5);
    stage.moveTo({168, panel.y + 16});
    EXPECT_NEAR(tipBox("A goal").bottom(), panel.y, 0.5);
}

TEST_F(Panel, PlayingRepaintsOnlyTheTimeAndTheThumbAndAPauseCostsNothing)
{
    callJson("setUIOptions", R"({"controls": {"always": true}})");
    load({.clip = {.durationS = 600, .width = 0}, .kind = "audio"}, {{"autoPlay", true}});
    clock.advance(3s);
    stage.takeRepaints();
    clock.advance(5s);
    const auto repaints = stage.takeRepaints();
    // Each second the label changes, and the thumb and the played part move by a pixel.
    EXPECT_EQ(repaints.size(), 5u * 3);
    for (const auto& area : repaints)
        EXPECT_LT(area.width * area.height, 1000);

    pauseAndRest();
    stage.takeRepaints();
    clock.advance(5s);
    EXPECT_THAT(stage.takeRepaints(), IsEmpty());
}

TEST_F(Panel, APopOutRequestSaysWhereToGoOnAndThenPauses)
{
    play(R"({"controls": {"always": true, "popout": true}})");
    call("currentTime", 12);
    clock.advance(900ms);
    click("pop_out_player");

    const auto request = last("popoutrequest");
    EXPECT_THAT(request.keys(), ElementsAre("volume", "currentTime", "itemKind", "playlist", "url", "sessionID"));
    EXPECT_EQ(request["currentTime"], Value(12));
    EXPECT_EQ(request["url"], Value(PLAYLIST_URL));
    EXPECT_THAT(heard({"popoutrequest", "pause"}), ElementsAre("popoutrequest", "pause"));
}

TEST_F(Panel, TheHostMayUnloadThePlayerInsideAnyEventThatAControlCauses)
{
    const std::vector<std::pair<std::string, std::string>> cases{{"pop_out_player", "popoutrequest"},
        {"embed", "pause"}, {"embed", "embed"}, {"mute", "volumechange"}, {"enter_full_screen", "uiinfo"}};
    for (const auto& [control, type] : cases) {
        onEvent = nullptr;
        launch();
        play(R"({"controls": {"always": true, "popout": true}})");
        onEvent = [this, wanted = type](const HostEvent& event) {
            if (event.type == wanted)
                unload();
        };
        click(control);
        EXPECT_EQ(events.back().type, type);
        EXPECT_EQ(stage->childCount(), 0);
    }
}

struct Display {
    PixelSize size;
    double dpi;
};

/// A start in which nobody touches the player, on a display of that size and DPI.
struct UntouchedStart : WholePlayerTest, testing::WithParamInterface<Display> {
    UntouchedStart()
    {
        Stage::setScreenDpi(GetParam().dpi);
        stage.resize(GetParam().size);
    }
    ~UntouchedStart() override { Stage::setScreenDpi(dpiBefore); }

    const double dpiBefore = Stage::screenDpi();
};

TEST_P(UntouchedStart, EachFrameShowsThePictureAloneOrNothing)
{
    const Rectangle screen{0, 0, double(GetParam().size.width), double(GetParam().size.height)};
    const std::uint32_t picture = support::Clip{}.colour;
    // What each frame on the screen shows, once for each run of frames alike.
    std::vector<std::string> shown;
    stage.onRepaint = [&] {
        const std::uint32_t corner = stage.pixel(0, 0);
        std::string now = corner == 0 ? "black" : corner == picture ? "picture" : "another colour";
        if (const auto more = stage.inkBounds(screen, corner); !more.empty())
            now += " and more from (" + numberText(more.x) + ", " + numberText(more.y) + ") to ("
                + numberText(more.right()) + ", " + numberText(more.bottom()) + ")";
        if (shown.empty() || shown.back() != now)
            shown.push_back(now);
    };

    launch();
    // The playlist comes while the panel is still settling from the launch, as from a nearby server.
    clock.advance(100ms);
    load({.clip = {.durationS = 600}}, {{"autoPlay", true}});
    EXPECT_EQ(state(), "PLAYING");
    EXPECT_THAT(shown, ElementsAre("black", "picture"));
}

INSTANTIATE_TEST_SUITE_P(, UntouchedStart,
    testing::Values(
        Display{{640, 360}, 132}, Display{{640, 360}, 264}, Display{{1280, 720}, 132}, Display{{1280, 720}, 264}),
    [](const auto& each) {
        return std::to_string(each.param.size.height) + "p_" + std::to_string(int(each.param.dpi)) + "dpi";
    });

} // namespace

TEST_F(Panel, OutOfSightItCostsNoFramesAndComesBackWithTheTimeOfNow)
{
    play("{}");
    clock.advance(10s);
    ASSERT_FALSE(panelShows());
    events.clear();
    int wakes = clock.wakes();
    clock.advance(5s);
    const int wakesPlaying = clock.wakes() - wakes;
    const auto progressUpdates = static_cast<int>(heard({"timeupdate"}).size());

    stage.moveTo({300, 100});
    clock.advance(500ms);
    ASSERT_TRUE(panelShows());
    EXPECT_EQ(dynamic_cast<TextField&>(*find("currentTimeLabel")).text(), "00:17");
    constexpr std::uint32_t PANEL_OVER_THE_PICTURE = 0x3B5064;
    EXPECT_EQ(stage.inkBounds({0, TRACK_Y - 7, 640, 1}, PANEL_OVER_THE_PICTURE), (Rectangle{28, TRACK_Y - 7, 9, 1}));
    EXPECT_EQ(stage.stalePixels(), 0);

    call("pause");
    clock.advance(10s);
    wakes = clock.wakes();
    clock.advance(5s);
    // Beyond what a pause costs, playing wakes the loop at most once for each progress update.
    EXPECT_LE(wakesPlaying - (clock.wakes() - wakes), progressUpdates);
}
