/*
 * Drives a launched player through the calls its host can make and checks what ends up in the data
 * store, then works the debug context menu, which reports on the same data. HostData launches in
 * its constructor, so a test starts with a running player, and watch() writes key names into the
 * shared trace so that the order of changes can be compared. DebugMenu builds on this: it picks
 * menu items by position, selects them by event, and reads the outcome from the clipboard, the
 * trace or the events sent to the host.
 */
#include "playback/errors/QuelmError.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/host/ExternalEvent.h"
#include "player/records/ExternalProperties.h"
#include "player/records/UIOptions.h"
#include "runtime/display/Clipboard.h"
#include "runtime/display/ContextMenu.h"

#include <gmock/gmock.h>

namespace player {
namespace {

using runtime::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct HostData : WholePlayerTest {
    HostData() { launch(); }

    void watch(std::string_view key)
    {
        // The observer captures the key as a view, so its characters must outlive the binding.
        // Callers pass literals or the names of key constants.
        context()->bindToData(DataKey<Value>{key}, {trace.owner(), [this, key] { trace.add(std::string(key)); }});
        // Binding to a key that already has a value calls the observer at once. Emptying the trace
        // here leaves only later changes to be counted.
        trace.take();
    }
};

TEST_F(HostData, EachCallFillsItsKey)
{
    struct Case {
        const char* call;
        const char* payload;
        const char* key;
        const char* stored;
    };
    // The rows share one player and run in order, so the second pauseAt also shows that 5, which
    // is no list, replaces the stored [5, 7] with null. The text "true" and the number 1 both come
    // out as an unquoted true.
    for (const auto& [name, payload, key, stored] : {
             Case{"updateGuidance", R"({"hasGuidancePIN": "true"})", "Vantor.externalProperties",
                 "hasGuidancePIN: true"},
             Case{"ccInfo", R"({"available": 1})", "MediaPlayer.chromecastInfo", "available: true"},
             Case{"setData", R"({"name": "own", "data": [1]})", "own", "[1]"},
             Case{"setPoster", R"({"url": "a.jpg"})", "Vantor.poster", "a.jpg"},
             Case{"pauseAt", "[5, 7]", "Vantor.PauseTimes", "[5, 7]"},
             Case{"pauseAt", "5", "Vantor.PauseTimes", "null"},
             Case{"webcastData", R"({"accurateEndTime": 1500000000})", "Vantor.WebcastData",
                 "accurateEndTime: 1500000000"},
             Case{"showError", R"("Oh no")", "Vantor.Error", R"(title: "Oh no")"},
             Case{"showError", "7", "Vantor.Error", "title: null"},
             Case{"setUIinfo", R"({"own": 1})", "Vantor.uiinfo", "{own: 1}"},
         }) {
        callJson(name, payload);
        EXPECT_THAT(describe(store().getData(key)), HasSubstr(stored)) << name << " " << payload;
    }
}

TEST_F(HostData, TheHighlightColourChangesBeforeTheLookOptionsDo)
{
    watch(ApplicationContext::UI_OPTIONS.name);
    watch(ApplicationContext::EXTERNAL_PROPERTIES.name);
    callJson("setUIOptions", R"({"colour": "#F54897"})");

    // One host call changes both keys. The order matters to an observer of the look options, which
    // can then already read the new colour.
    EXPECT_THAT(trace.lines(), ElementsAre("Vantor.externalProperties", "Vantor.uiOptions"));
    EXPECT_EQ(store().getData(ApplicationContext::EXTERNAL_PROPERTIES)->uxHighlightColour, 0xF54897);
}

TEST_F(HostData, UnchangedOrNamelessDataIsNoNews)
{
    watch("own");
    // Four calls give one trace line: the first stores "a", the second repeats it, and the last
    // two carry no name to store under.
    for (const auto* payload : {R"({"name": "own", "data": "a"})", R"({"name": "own", "data": "a"})", "null", "{}"})
        callJson("setData", payload);
    EXPECT_THAT(trace.lines(), ElementsAre("own"));
}

TEST_F(HostData, APluginCanAskForTheGuidanceToBeShown)
{
    load({.guidance = "Strong language"});
    SimpleEventBus::dispatchEvent(ExternalEvent(ExternalEvent::SHOW_GUIDANCE));
    EXPECT_EQ(describe(last("guidanceshow")), R"({title: "The programme", warning: "Strong language"})");
}

struct DebugMenu : HostData {
    // The values are positions in customItems, so they must follow the order of the menu.
    // FIRST_ADDED is 3, the place after the three lines that are there from the start.
    enum Line { VERSION, STREAM, ERROR, FIRST_ADDED };

    const auto& items() const { return find("ctaContainer")->parent()->contextMenu()->customItems; }
    /// Gives what is on the clipboard afterwards.
    std::string choose(Line line) const
    {
        items().at(line)->dispatchEvent(runtime::Event(runtime::ContextMenuItem::SELECT));
        return runtime::Clipboard::current().text();
    }
    void fail(int code)
    {
        const auto error = std::make_shared<playback::QuelmError>();
        error->code = code;
        error->description = "Broken";
        // The last argument makes observers fire even if the store sees no change.
        store().setData(ApplicationContext::PLAYER_ERROR, error, true);
    }
};

TEST_F(DebugMenu, DescribesTheStream)
{
    store().setData(ApplicationContext::STREAM_META_DATA.name, nullptr, true);
    EXPECT_EQ(choose(STREAM), "unknown bitrate | unknown format (unknown cdn) | unmediated | unknown dimension");

    load({}, {{"autoPlay", true}});
    EXPECT_EQ(choose(STREAM), "800kbps | RTMP (cdn) | p01 | 640x360");
}

TEST_F(DebugMenu, KeepsTheLastErrorThatMatters)
{
    // The later 2006 must not push out 1040, which both the caption and the copied text still
    // show.
    fail(1040);
    fail(2006);
    EXPECT_EQ(items()[ERROR]->caption(), "Error 1040 Click to copy detailed error information");
    EXPECT_EQ(choose(ERROR), "Error code : 1040\nSeverity : error\nDescription : Broken\nResponsibility : \n");
}

TEST_F(DebugMenu, DumpsTheRecordsWithoutTheViewersToken)
{
    callJson("setPlaylistObject", R"({"playlist": {"title": "T", "items": [{"vpid": "p01", "samltoken": "secret"}]}})");
    // Dropping what the playlist call sent makes the index 5 below count from the menu choice. The
    // assertion on nine entries also guards that index.
    events.clear();
    choose(VERSION);

    ASSERT_EQ(heard({"console.info"}).size(), 9);
    EXPECT_EQ(events[5].data["title"], Value("T"));
    for (const auto& event : events)
        EXPECT_THAT(describe(event.data), Not(HasSubstr("secret")));
}

TEST_F(DebugMenu, TakesItemsFromTheBus)
{
    SimpleEventBus::addEventListener(VantorContextMenuEvent::CLICK,
        trace.listener([this](const VantorContextMenuEvent& event) { trace.add(event.id); }));
    SimpleEventBus::dispatchEvent(VantorContextMenuEvent(VantorContextMenuEvent::ADD, "About"));
    choose(FIRST_ADDED);
    EXPECT_THAT(trace.lines(), ElementsAre("About"));
}

} // namespace
} // namespace player
