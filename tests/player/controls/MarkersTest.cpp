#include "player/controls/TimelineTest.h"
#include "player/controls/markers/ChapterMarker.h"
#include "player/controls/markers/MarkersMediator.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/host/ExternalEvent.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/DPIcalculator.h"
#include "player/records/Marker.h"

namespace player {
namespace {

using runtime::numberText;
using runtime::Point;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view PROGRAMME = R"([
    {"type": "programme", "start": 400, "text": "A title that is far too long for a third of the bar"},
    {"type": "chapter", "start": 0, "text": "One"},
    {"type": "highlight", "start": 300, "text": "Goal", "id": "goal"},
    {"type": "chapter", "start": "100", "text": "Two", "description": "The second part"},
    {"type": "key", "start": null}, {"type": "key", "start": 601}, {"type": "advert", "start": 5}, 7
])";

struct MarkersTest : TimelineTest {
    static constexpr double TOP = 100;

    MarkersTest()
    {
        mount(view, TOP);
        SimpleEventBus::addEventListener(
            ExternalEvent::DISPATCH_EXTERNAL, trace.listener([this](const ExternalEvent& event) {
                trace.add(event.externalType + " " + event.payload["id"].toText());
                onHostEvent();
            }));
    }

    std::shared_ptr<runtime::List> setMarkers(std::string_view json)
    {
        const auto list = runtime::parseJson(json)->asList();
        store.setData(ApplicationContext::MARKERS, list);
        return list;
    }

    void show(std::string_view json)
    {
        setMarkers(json);
        comeToRest();
    }

    /// Key moments first.
    std::vector<std::shared_ptr<MarkerDisplay>> views() const
    {
        std::vector<std::shared_ptr<MarkerDisplay>> all;
        for (const auto& strip : view->children()) {
            for (const auto& child : dynamic_cast<runtime::Container&>(*strip).children())
                all.push_back(std::dynamic_pointer_cast<MarkerDisplay>(child));
        }
        return all;
    }

    /// "X" for a key moment and "X+WIDTH" for a chapter, with their states.
    std::vector<std::string> layout() const
    {
        std::vector<std::string> lines;
        for (const auto& marker : views()) {
            const bool isChapter = dynamic_cast<ChapterMarker*>(marker.get()) != nullptr;
            lines.push_back(numberText(marker->x()) + (isChapter ? "+" + numberText(marker->width()) : "")
                + (marker->selected() ? " selected" : "") + (marker->available() ? "" : " unavailable"));
        }
        return lines;
    }

    static Point onKeys(double x) { return {LEFT + x, TOP + 16}; }
    static Point onChapters(double x) { return {LEFT + x, TOP + 40}; }
    std::uint32_t pixel(Point point) const { return stage.pixel(static_cast<int>(point.x), static_cast<int>(point.y)); }

    const std::shared_ptr<MarkersMediator> markers = startMediator<MarkersMediator>(context);
    const std::shared_ptr<ObservableSprite> view = markers->observableSprite();
    std::function<void()> onHostEvent = [] {};
};

TEST_F(MarkersTest, SortsTheHostsListAndPlacesItOnTheSeekBarsScale)
{
    std::vector<std::uint32_t> tabIndices;
    SimpleEventBus::addEventListener(AccessibleComponentEvent::REGISTER,
        trace.listener([&](const AccessibleComponentEvent& event) { tabIndices.push_back(event.tabIndex); }));
    trace.watch(*view, {MarkersMediator::HEIGHT_CHANGED});
    const auto list = setMarkers(PROGRAMME);
    playTo(220);

    EXPECT_THAT(layout(), ElementsAre("300", "0+99", "100+299 selected", "400+200"));
    EXPECT_THAT(tabIndices, ElementsAre(30, 31, 32, 60));
    EXPECT_EQ((*list)[3]["type"], "key");
    EXPECT_EQ((*list)[4]["type"], "chapter");
    EXPECT_EQ(pixel(onChapters(219)), COLOUR);
    EXPECT_NEAR(pixel(onChapters(220)) >> 16, 0xB3, 1);
    EXPECT_TRUE(markers->showingChapters() && markers->showingMarkers());
    EXPECT_EQ(view->height(), 72);

    setOptions(R"({"markers": {"suppressMarkerKinds": ["highlight"]}})");
    EXPECT_THAT(layout(), ElementsAre("0+99", "100+299 selected", "400+200"));
    EXPECT_EQ(view->height(), 46);
    EXPECT_THAT(trace.take(), ElementsAre("heightChanged"));

    DPIcalculator::setDPImultiplier(2);
    comeToRest();
    EXPECT_EQ(view->height(), 92);
    EXPECT_EQ(views()[0]->height(), 68);
}

TEST_F(MarkersTest, ShowsOnlyWithTheSeekBarAndOnAWideDisplay)
{
    show(PROGRAMME);
    store.setData(ApplicationContext::UI_ACTIVE, false);
    comeToRest();
    EXPECT_TRUE(markers->canShowView());
    EXPECT_FALSE(view->showing());

    store.setData(ApplicationContext::UI_ACTIVE, true);
    comeToRest();
    EXPECT_TRUE(view->showing());

    setOptions(R"({"markers": {"hideBelowWidth": 641}})");
    EXPECT_FALSE(markers->canShowView());

    setOptions(R"({"markers": {"hideBelowWidth": 640}})");
    show(R"([{"type": "invisible", "start": 5}])");
    EXPECT_FALSE(markers->canShowView());
}

TEST_F(MarkersTest, FollowsALiveWindowWithTheSameViews)
{
    goLive();
    // 43200 is noon, in seconds of the day.
    setMarkers(R"([{"type": "chapter", "start": 43000}, {"type": "chapter", "start": 43100},
        {"type": "chapter", "start": 43400}, {"type": "chapter", "start": 43700},
        {"type": "key", "start": 43190}, {"type": "key", "start": 43210}, {"type": "key", "start": 43750}])");
    playLive(0, -5, 300, 600);
    EXPECT_THAT(layout(), ElementsAre("10", "550 unavailable", "0+199 selected", "200+299", "500+100 unavailable"));
    EXPECT_EQ(pixel(onChapters(299)), 0U);
    EXPECT_NE(pixel(onChapters(300)), 0U);

    const auto pinned = views()[2];
    playLive(20, 310, 320, 620);
    EXPECT_THAT(layout(), ElementsAre("530 unavailable", "0+179", "180+299 selected", "480+120 unavailable"));
    EXPECT_EQ(views()[1], pinned);

    stage.click(onChapters(190));
    stage.click(onChapters(500));
    EXPECT_THAT(trace.take(), ElementsAre("report marker click", "seek 200", "report marker click", "seek 320"));
}

TEST_F(MarkersTest, TipsSayWhatTheLabelDoesNotAndGoWithTheirView)
{
    show(PROGRAMME);
    const std::pair<Point, std::string> cases[]{
        {onChapters(50), ""},
        {onChapters(150), "The second part at 249.5"},
        {onChapters(450), "A title that is far too long for a third of the bar at 500"},
        {onKeys(300), "Goal at 300 with needle"},
    };
    for (const auto& [point, expected] : cases) {
        stage.moveTo(point);
        EXPECT_EQ(tip, expected);
    }

    const auto gone = views()[0];
    show("[]");
    EXPECT_EQ(tip, "");
    SimpleEventBus::dispatchEvent(TooltipMouseEvent(gone));
    EXPECT_THAT(trace.take(), IsEmpty());
}

TEST_F(MarkersTest, TheKeyboardSeeksAndTheChapterThatPlaysStaysSelected)
{
    show(PROGRAMME);
    views()[1]->focusActivated();
    comeToRest();
    EXPECT_THAT(trace.take(), ElementsAre("report marker key_press", "seek 0"));
    EXPECT_TRUE(views()[1]->selected());
}

TEST_F(MarkersTest, AFingerOpensTheTipFirstWhereThereIsOne)
{
    setOptions(R"({"touchMode": true, "markers": {"suppressMarkerKinds": []}})");
    show(PROGRAMME);
    stage.click(onChapters(50));
    EXPECT_THAT(trace.take(), ElementsAre("report marker click", "seek 0"));

    clock.advance(1s);
    stage.moveTo(onKeys(300));
    clock.advance(1s);
    EXPECT_EQ(tip, "");
    stage.click(onKeys(300));
    EXPECT_EQ(tip, "Goal at 300 with needle");
    stage.click(onKeys(300));
    EXPECT_THAT(trace.take(), ElementsAre("report marker click", "report marker click", "seek 300"));

    stage.click(onKeys(300));
    stage.moveTo({0, 0});
    clock.advance(9ms);
    EXPECT_NE(tip, "");
    SimpleEventBus::dispatchEvent(TooltipMouseEvent(views()[0]));
    clock.advance(10ms);
    EXPECT_EQ(tip, "");
    EXPECT_THAT(trace.take(), ElementsAre("report marker click", "seek 300"));
}

TEST_F(MarkersTest, ReportsAShortMarkerOfALongProgrammeOnceForEachPass)
{
    setMarkers(R"([{"type": "invisible", "id": "a", "start": 101, "end": 104}, {"id": "b", "start": 102.5}])");
    const auto playThrough = [this] {
        for (double time = 99.5; time < 106; time += 0.25)
            playTo(time, 3600);
    };
    playThrough();
    EXPECT_THAT(trace.take(), IsEmpty());

    setOptions(R"({"markers": {"reportProgress": true}})");
    playThrough();
    playThrough();
    EXPECT_THAT(trace.take(), ElementsAre("markerStart a", "markerEnd a"));

    playTo(101.5, 3600);
    SimpleEventBus::dispatchEvent(SeekRequestEvent(99));
    store.setData(ApplicationContext::PLAYER_STATE, "WAITING");
    comeToRest();
    EXPECT_THAT(trace.take(), ElementsAre("seek 99"));
    playThrough();
    EXPECT_THAT(trace.take(), ElementsAre("markerStart a", "markerEnd a"));
}

TEST_F(MarkersTest, AStopReportsNothingAgainUntilTheNextPlay)
{
    setOptions(R"({"markers": {"reportProgress": true}})");
    setMarkers(R"([{"type": "chapter", "id": "all", "start": 0, "end": 600}])");
    comeToRest();
    playTo(600);
    store.setData(ApplicationContext::PLAYER_STATE, "STOPPED");
    comeToRest();
    store.setData(ApplicationContext::PLAYER_STATE, "PLAYING");
    comeToRest();
    playTo(0);
    EXPECT_THAT(trace.take(), ElementsAre("markerStart all", "markerEnd all", "markerStart all"));
}

TEST_F(MarkersTest, TheHostMayReplaceTheListOrDestroyThePlayerInsideAnEvent)
{
    setOptions(R"({"markers": {"reportProgress": true}})");
    setMarkers(R"([{"type": "key", "id": "a", "start": 5}, {"type": "key", "id": "b", "start": 5}])");
    onHostEvent = [this] {
        setMarkers(R"([{"type": "key", "id": "c", "start": 9}, {"type": "key", "id": "d", "start": 9}])");
    };
    playTo(5);
    EXPECT_THAT(layout(), ElementsAre("9", "9"));

    onHostEvent = [this] {
        markers->destroy();
        context->destroy();
    };
    playTo(9);
    EXPECT_THAT(trace.take(), ElementsAre("markerStart a", "markerStart c"));
}

TEST_F(MarkersTest, ATimeUpdateRepaintsOnlyTheChapterThatPlays)
{
    setMarkers(PROGRAMME);
    playTo(220);
    stage.takeRepaints();
    playTo(221);
    for (const auto& area : stage.takeRepaints()) {
        if (area.y < BAR_TOP) {
            EXPECT_EQ(area, area.intersected({LEFT + 218, TOP + 36, 183, 38}));
        }
    }
    EXPECT_EQ(pixel(onChapters(220)), COLOUR);
    EXPECT_TRUE(clock.idle());
}

using MarkersInThePlayer = WholePlayerTest;

TEST_F(MarkersInThePlayer, EachSeekToAMarkerReportsItOnce)
{
    launch();
    load({.clip = {.durationS = 3600}}, {{"autoPlay", true}});
    callJson("setUIOptions", R"({"markers": {"reportProgress": true}})");
    callJson("setData", R"({"name": "Vantor.markers", "data": [{"type": "key", "start": 20, "end": 23}]})");
    for (int pass = 0; pass < 2; ++pass) {
        events.clear();
        SimpleEventBus::dispatchEvent(SeekRequestEvent(20));
        clock.advance(8s);
        EXPECT_THAT(heard({"markerStart", "markerEnd"}), ElementsAre("markerStart", "markerEnd")) << pass;
    }
}

TEST_F(MarkersInThePlayer, AFingerSeeksByTheTipThatItOpened)
{
    launch();
    callJson("setUIOptions", R"({"touchMode": true, "controls": {"always": true}})");
    load({.clip = {.durationS = 60}}, {{"autoPlay", true}});
    callJson("setData", R"({"name": "Vantor.markers", "data": [{"type": "key", "start": 20, "text": "Goal"}]})");
    clock.advance(1s);

    stage.click(*find("marker_0"));
    clock.advance(1s);
    EXPECT_THAT(heard({"seeking"}), IsEmpty());
    const auto tip = find("Goal");
    ASSERT_TRUE(tip && tip->showing());

    stage.click(*tip);
    clock.advance(500ms);
    EXPECT_NEAR(last("timeupdate")["currentTime"].toNumber(), 20, 1);
    EXPECT_FALSE(tip->showing());
}

} // namespace
} // namespace player
