/*
 * Checks the subtitle layer in a whole player, from the request for a document to the text drawn
 * on the stage. Tests switch subtitles on, play and advance the clock, and shownAfter gives the
 * visible text, or an empty string when the field is hidden. The text follows the current time in
 * the store, which a test may also write itself during a pause. The last test works on the model
 * alone and tries its search with jumps between awkward times.
 */
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/records/MediaInfo.h"
#include "player/records/UIOptions.h"
#include "player/subtitles/SubtitlesMediator.h"
#include "player/subtitles/SubtitlesModel.h"
#include "player/subtitles/SubtitlesView.h"
#include "runtime/display/TextField.h"

namespace player {
namespace {

using runtime::NaN;
using runtime::Value;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string ITEM_URL = "http://captions/item";
const std::string OTHER_URL = "http://captions/other";

std::string documentOf(const std::string& paragraphs)
{
    return R"(<tt xmlns:tts="urn:s"><body>)" + paragraphs + "</body></tt>";
}

struct SubtitlesLayer : WholePlayerTest {
    SubtitlesLayer()
    {
        // Between the first two paragraphs there is a gap of one second, while the second and
        // third meet at 20. Only the first has a colour.
        http.answer(ITEM_URL, {.body = documentOf(R"(<p begin="0" end="10" tts:color="yellow">first</p>
            <p begin="11" end="20">second</p><p begin="20" end="60">third</p>)")});
        http.answer(OTHER_URL, {.body = documentOf(R"(<p end="60">other</p>)")});
        launch();
        // Without the control bar the subtitles have only the bottom of the stage to keep clear
        // of, so their position doesn't depend on whether the bar is showing.
        callJson("setUIOptions", R"({"controls": {"enabled": false}})");
        for (const auto type : {SubtitlesMediator::SUBTITLES_LOAD_SUCCESS, SubtitlesMediator::SUBTITLES_LOAD_FAILURE}) {
            SimpleEventBus::addEventListener(type, trace.listener([this, type] {
                trace.add(type == SubtitlesMediator::SUBTITLES_LOAD_SUCCESS ? "loaded" : "failed");
            }));
        }
    }

    runtime::TextField& field() const { return dynamic_cast<runtime::TextField&>(*view().childNamed("subtitles")); }
    SubtitlesView& view() const
    {
        return dynamic_cast<SubtitlesView&>(*dynamic_cast<runtime::Container&>(*find("subtitlesContainer")).childAt(0));
    }

    std::string shownAfter(runtime::Milliseconds time)
    {
        clock.advance(time);
        // A hidden field may still hold its last text, so visibility is asked first.
        return field().showing() ? field().text() : "";
    }

    void play() { load({.captionsUrl = ITEM_URL}, {{"autoPlay", true}}); }
    void toggle(bool on)
    {
        // Sent on the bus as the control bar would send it, so no real button has to be found and
        // pressed.
        SimpleEventBus::dispatchEvent(
            ControlBarEvent(on ? ControlBarEvent::TOGGLE_SUBTITLES_ON : ControlBarEvent::TOGGLE_SUBTITLES_OFF));
    }
    void setData(std::string_view name, const Value& data)
    {
        call("setData", Value::record({{"name", name}, {"data", data}}));
    }
    void overrideWith(const std::string& url) { setData("Vantor.subtitlesHref", Value::record({{"url", url}})); }
};

TEST_F(SubtitlesLayer, FollowsTimeAndSeeksAndRepaintsOnlyItsOwnBand)
{
    toggle(true);
    play();
    EXPECT_EQ(shownAfter(1s), "first");
    EXPECT_EQ(field().textFormatAt(0).color, runtime::Colour(0xFFFF00));
    // The text ends 10 pixels above the bottom of the 360 high stage.
    EXPECT_NEAR(field().stageBounds().bottom(), 350, 0.5);

    call("pause");
    // Playback is paused and settled, and the repaints so far are discarded, so that later ones
    // can only come from the times written here.
    clock.advance(5s);
    stage.takeRepaints();
    // Still within the first paragraph, so nothing has to be drawn again.
    store().setData(ApplicationContext::CURRENT_TIME, 5);
    stage.runFrames(2);
    EXPECT_THAT(stage.takeRepaints(), IsEmpty());
    // A subtitle appears at its exact start: 11 already gives the second.
    store().setData(ApplicationContext::CURRENT_TIME, 11);
    EXPECT_EQ(shownAfter(50ms), "second");
    EXPECT_EQ(field().textFormatAt(0).color, runtime::Colour(0xFFFFFF));
    // Changing the text may repaint only the strip at the bottom, not the picture above it.
    for (const auto& area : stage.takeRepaints())
        EXPECT_GT(area.y, 310);
    EXPECT_EQ(stage.stalePixels(), 0);

    call("play");
    call("currentTime", 40);
    EXPECT_EQ(shownAfter(1s), "third");
    call("stop");
    EXPECT_EQ(shownAfter(1s), "");
}

TEST_F(SubtitlesLayer, FetchesOnceWhenItIsFirstSwitchedOnEvenDuringAPause)
{
    play();
    call("pause");
    EXPECT_EQ(shownAfter(2s), "");
    // Nothing is fetched while subtitles are off, even though the item names a document.
    EXPECT_THAT(http.urls(ITEM_URL), IsEmpty());

    // The fetch has to start although playback is paused, since no progress will come to trigger
    // it.
    callJson("setUIOptions", R"({"subtitles": {"defaultOn": true}, "buffer": {"enabled": false}})");
    EXPECT_EQ(shownAfter(1s), "first");
    toggle(false);
    EXPECT_EQ(shownAfter(1s), "");
    const auto options = store().getData(ApplicationContext::UI_OPTIONS);
    EXPECT_FALSE(options->subtitles->defaultOn);
    // Parsing a partial set of options would put buffer.enabled back to true. It stays false, so
    // the toggle changes its own setting and leaves the others as they were.
    EXPECT_FALSE(options->buffer->enabled);

    toggle(true);
    EXPECT_EQ(shownAfter(1s), "first");
    // Switching off and on again reuses the document already loaded.
    EXPECT_THAT(http.urls(ITEM_URL), SizeIs(1));
}

TEST_F(SubtitlesLayer, IsSwitchedByTheHostAndByTheCastDevice)
{
    play();
    callJson("setUIinfo", R"({"subtitles": true})");
    EXPECT_EQ(shownAfter(1s), "first");
    EXPECT_EQ(last("uiinfo")["subtitles"], Value(true));

    callJson("setUIOptions", R"({"controls": {"enabled": true, "always": true}})");
    stage.resize({800, 450});
    EXPECT_EQ(shownAfter(1s), "first") << "a layout of the controls replaces the host's plain record";
    // With the bar always on, the text keeps 10 pixels above the bar's top edge instead of the
    // bottom of the stage.
    EXPECT_EQ(view().yOffset(), context()->controlBar()->observableSprite()->y() - 10);

    // The cast device's setting is passed on to the host, but while casting the local view stays
    // away even when subtitles are on.
    callJson("ccInfo", R"({"casting": true, "subtitlesEnabled": false})");
    EXPECT_EQ(last("uiinfo")["subtitles"], Value(false));
    callJson("ccInfo", R"({"casting": true, "subtitlesEnabled": true})");
    EXPECT_EQ(last("uiinfo")["subtitles"], Value(true));
    EXPECT_FALSE(view().canShow());
}

TEST_F(SubtitlesLayer, SaysForFiveSecondsThatADocumentFailed)
{
    toggle(true);
    play();
    trace.take();
    // Two ways to fail: an error status, and a successful answer whose body isn't a document. Both
    // must look the same to the viewer.
    for (const support::HttpAnswer& answer : {support::HttpAnswer{.status = 404}, {.body = "no markup"}}) {
        http.answer(OTHER_URL, answer);
        overrideWith(OTHER_URL);
        // The two waits fall just before and just after five seconds: 4900 ms and then 5100.
        EXPECT_EQ(shownAfter(4900ms), "Error Loading Subtitles");
        // The host is told of the failure, but the error panel stays hidden because playback goes
        // on.
        EXPECT_EQ(last("error")["code"], Value(7500));
        EXPECT_FALSE(find("error_retry")->parent()->showing());
        EXPECT_EQ(shownAfter(200ms), "");
        EXPECT_THAT(trace.take(), ElementsAre("failed"));
    }
}

TEST_F(SubtitlesLayer, ANewDocumentOutlivesWhatWentBeforeIt)
{
    // This address never answers, so its request is still open when the next document is asked
    // for.
    http.answer("http://captions/slow", support::HttpAnswer::silence());
    toggle(true);
    play();
    overrideWith("http://captions/slow");
    clock.advance(1s);
    overrideWith(OTHER_URL);
    // The long wait gives the abandoned request time to run out. The trace then holds two
    // successes and no failure from it.
    EXPECT_EQ(shownAfter(25s), "other");
    EXPECT_THAT(trace.take(), ElementsAre("loaded", "loaded"));

    overrideWith("http://captions/missing");
    clock.advance(1s);
    // Switched off while the failure message would still be up, so that the message must not come
    // back with the subtitles.
    toggle(false);
    overrideWith("ftp://captions/ignored");
    toggle(true);
    // The ftp address is ignored and the item's own document is used again. About 33 seconds have
    // been played, which falls in its third paragraph, from 20 to 60.
    EXPECT_EQ(shownAfter(6s), "third");

    store().setData(ApplicationContext::PLAYLIST_ITEM_INFO, std::make_shared<PlaylistItemInfo>(), true);
    EXPECT_EQ(shownAfter(1s), "") << "an item without captions";
}

TEST_F(SubtitlesLayer, StaysAboveEveryLimitOrElseHangsFromTheTopOfThePicture)
{
    stage.resize({640, 480});
    toggle(true);
    play();
    callJson("setUIOptions", R"({"subtitles": {"yOffset": 400, "contrast": 0.25}})");
    // The view keeps 10 pixels above the limit it was given.
    EXPECT_EQ(view().yOffset(), 390);
    EXPECT_EQ(view().contrast(), 0.25);

    // The lowest limit wins and entries that aren't numbers are skipped, so the text ends at 200 -
    // 10 = 190.
    setData("Vantor.subtitlesYOffset", Value::list({300, "x", 200}));
    EXPECT_NEAR(field().stageBounds().bottom(), 190, 0.5);
    setData("Vantor.subtitlesYOffset", Value::list({15}));
    EXPECT_EQ(field().y(), 2);
    // A limit of 0 leaves no room above it, so the text hangs from the top of the picture instead.
    setData("Vantor.subtitlesYOffset", Value::list({0}));
    EXPECT_EQ(field().y(), 70);
    // Anything but a list clears the host's limits, and the offset from the look options applies
    // again.
    setData("Vantor.subtitlesYOffset", "");
    EXPECT_EQ(view().yOffset(), 390);
}

using SubtitleSearch = PlayerTest;

TEST_F(SubtitleSearch, FindsTheSubtitleAfterAnyJumpPastAnyBrokenOne)
{
    const auto model = runtime::make<SubtitlesModel>();
    model->setTurnedOn(true);
    // Between the good subtitles stand one without readable times and one whose times are out of
    // order. The search must step over both and neither stop at them nor return them.
    model->setSubtitles(std::make_shared<Subtitles>(
        Subtitles{.subtitleObjects = {{0, 0, 1, "a"}, {1, 1, 2, "b"}, {2, NaN, NaN, "broken"}, {3, 0, 0, "untimed"},
                      {4, 3, 90, "c"}, {5, 90, 91, "d"}, {6, 91, 92, "e"}, {7, 99, 100, "f"}}}));

    // The start belongs to a subtitle and the end doesn't, so 1 gives "b" and 100 gives nothing.
    // Gaps, NaN, infinity and times far outside the list give nothing either.
    const std::pair<double, std::string_view> cases[]{{0, "a"}, {1, "b"}, {2.5, ""}, {3, "c"}, {89, "c"}, {90, "d"},
        {91, "e"}, {99, "f"}, {100, ""}, {-5, ""}, {NaN, ""}, {1.4e9, ""}, {-runtime::INFINITE, ""}};
    // Each time is reached from each of the 13, itself included, which makes 169 jumps. The result
    // must depend on the new time alone and not on where the search stood before.
    for (const auto& from : cases) {
        for (const auto& [time, text] : cases) {
            model->updateTime(from.first);
            model->updateTime(time);
            const auto& found = model->currentSubtitle();
            EXPECT_EQ(found ? found->text : "", text) << from.first << " to " << time;
        }
    }
}

} // namespace
} // namespace player
