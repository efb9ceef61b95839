/*
 * These tests work the player with keys alone and follow it through the accessibility nodes that a
 * screen reader gets. The fixture starts a host with a screen reader, and one of its start helpers
 * or the test itself loads a playlist; after that a test mostly alternates between pressing a key
 * and waiting for the focus to arrive. The waits on nodes go through waitForNode, which reads the
 * nodes again until one fits and throws if none does, so a failed step ends its test. Events from
 * the host show what the keys set off in the player.
 */
#include "runtime/base/Text.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr std::string_view EVERY_CONTROL = R"({"colour": "#F54897", "chromecast": {"enabled": true},
    "controls": {"always": true, "popout": true, "spaceControlsPlayback": true}})";
constexpr std::string_view MARKERS = R"({"name": "Vantor.markers", "data": [
    {"type": "chapter", "start": 0, "text": "Build-up", "description": "Build-up in the studio"},
    {"type": "chapter", "start": 300, "text": "Match", "description": "Match from the kick-off"},
    {"type": "key", "start": 450, "text": "Goal"}]})";
constexpr std::string_view PIN_REQUIRED =
    R"({"colour": "#F54897", "guidance": {"pinRequired": true}, "controls": {"spaceControlsPlayback": true}})";

/// The pointer never enters the window. The screen reader tells the test where the focus is.
struct KeyboardAlone : testing::Test {
    // One line of the reader's listing, which has the form role|name|description|states.
    struct Node {
        std::string role;
        std::string name;
        std::string description;
        bool focusable;
        bool focused;
    };

    std::vector<Node> nodes()
    {
        std::vector<Node> all;
        for (const auto& line : reader.nodes()) {
            // Each line must have at least four fields, since the fourth is read without a check.
            // A "|" inside a name would shift the fields after it.
            const auto parts = split(line, "|");
            all.push_back(
                {parts[0], parts[1], parts[2], contains(parts[3], "focusable"), contains(parts[3], "focused")});
        }
        return all;
    }

    /// One whose name begins so.
    void waitForNode(std::string_view name, const std::function<bool(const Node&)>& condition)
    {
        // Names match by their beginning, so "Play" also finds "Play A programme", and one fitting
        // node is enough. Choose a longer name where two controls begin alike.
        const auto matches = [&](const Node& node) { return node.name.starts_with(name) && condition(node); };
        if (!eventually([&] { return std::ranges::any_of(nodes(), matches); }))
            throw std::runtime_error(std::string(name) + " is not as expected among\n" + join(reader.nodes(), "\n"));
    }

    void seeControl(std::string_view name)
    {
        waitForNode(name, [](const Node& node) { return node.focusable; });
    }

    void seeFocusOn(std::string_view name)
    {
        waitForNode(name, [](const Node& node) { return node.focused; });
    }

    void seeText(std::string_view text)
    {
        // Only labels count, so a control that merely bears this name does not pass for visible
        // text.
        waitForNode(text, [](const Node& node) { return node.role == "label"; });
    }

    void reach(std::string_view keys, std::string_view name)
    {
        // Waiting for the focus before the next key keeps quick key presses from overtaking the
        // player. If the focus is already on a node of that name, the wait proves nothing about
        // the key.
        window.hitKey(keys);
        seeFocusOn(name);
    }

    void startWithEveryControl()
    {
        host.callJson("setUIOptions", EVERY_CONTROL);
        // The cast button and the markers need more than the options: the host has to report that
        // casting is available and to send the marker data.
        host.callJson("ccInfo", R"({"available": true})");
        host.load("long-600", {{"autoPlay", true}});
        host.waitFor("timeupdate", [](const Value& time) { return time["currentTime"].toNumber() > 1; });
        host.callJson("setData", MARKERS);
        // "Pause" shows that the programme plays, and "Goal", the last marker, that the markers
        // have arrived. Only then is the order of the controls settled.
        seeControl("Pause");
        seeControl("Goal");
    }

    void loadGuided(std::string_view flags)
    {
        // Options and guidance flags go in before the playlist, so that they already apply when it
        // loads. There is no autoPlay, so "Play" is what appears.
        host.callJson("setUIOptions", PIN_REQUIRED);
        host.callJson("updateGuidance", flags);
        host.load("guided");
        host.waitFor("playlistLoaded");
        seeControl("Play");
    }

    // The two references below point into the host, so it has to be declared, and thus built,
    // before them.
    VantorHost host{{.withScreenReader = true}};
    const ScreenWindow& window = host.window();
    ScreenReaderClient& reader = host.screenReader();
};

/// The white body of a tooltip is the only long white run under the clip's clock.
bool showsTip(const Screenshot& shot)
{
    constexpr int SHORTEST = 24;
    for (int y = 160; y < shot.size().height; ++y) {
        for (int x = 0, run = 0; x < shot.size().width; ++x) {
            // A pixel counts only if the one above it is white too, so a line one pixel high never
            // adds to the run. Any other pixel sets the run back to 0, and 24 in a row, say x 100
            // to 123, make a tip.
            run = shot.pixel(x, y) == 0xFFFFFF && shot.pixel(x, y - 1) == 0xFFFFFF ? run + 1 : 0;
            if (run == SHORTEST)
                return true;
        }
    }
    return false;
}

TEST_F(KeyboardAlone, TabReachesEveryControlInOrderWithItsTooltip)
{
    startWithEveryControl();
    host.invoke("focusOnFirst");
    seeFocusOn("Pause");
    seeText("Pause");
    for (const auto* name : {"Mute", "Enter full screen", "Turn subtitles on", "Cast this programme", "Pop out player",
             "Get embed code", "Seek bar", "Build-up", "Match", "Goal"}) {
        reach("Tab", name);
        // The seek bar's tip is its time.
        seeText(name == std::string_view("Seek bar") ? "00:" : name);
        // The label above is what the reader hears; this checks that the tip is also drawn.
        window.waitFor(showsTip).save(std::string("tab-") + name);
    }
    // One Tab beyond the last control hands the focus back to the page. Shift+Tab then lands on
    // the marker before "Goal", so the player has kept its place.
    window.hitKey("Tab");
    host.waitFor("focusAfterFlash");
    reach("shift+Tab", "Match");
}

TEST_F(KeyboardAlone, AScreenReaderListsTheControlsReadsTheSeekBarAndPressesPause)
{
    startWithEveryControl();
    std::vector<std::string> controls;
    for (const auto& node : nodes()) {
        if (node.focusable)
            controls.push_back(node.role + ": " + std::string(trim(node.name)));
    }
    // The order doesn't matter here, as the Tab test covers it. "Mute" appears twice, once as a
    // slider and once as a button, though Tab stops at that name only once.
    EXPECT_THAT(controls,
        testing::UnorderedElementsAre("push button: Pause", "slider: Mute", "push button: Mute",
            "push button: Enter full screen", "push button: Turn subtitles on", "push button: Cast this programme",
            "push button: Pop out player", "push button: Get embed code", "slider: Seek bar", "push button: Build-up",
            "push button: Match", "push button: Goal"));

    // The reader presses with Space, which must not toggle playback a second time.
    reader.activate("Pause");
    host.waitFor("pause");
    seeControl("Play");
    // Paused at a known position, the seek bar reads predictably: one press of Right adds 6 s, and
    // 126 s is 02:06.
    host.call("currentTime", 120);
    host.waitFor("seeked");

    host.invoke("focusOnLast");
    seeFocusOn("Goal");
    for (const auto* name : {"Match", "Build-up", "Seek bar"})
        reach("shift+Tab", name);
    window.hitKey("Right");
    host.waitFor("seeked");
    waitForNode("Seek bar", [](const Node& node) { return node.description.starts_with("Playback time is 02:06"); });
    // Exactly one of each: a second toggle by Space would have added another "playing".
    EXPECT_THAT(host.heard({"playing", "pause"}), ElementsAre("playing", "pause"));
}

TEST_F(KeyboardAlone, SpaceOnALockedPlaylistOpensTheFormAndOnlyThePinPlays)
{
    loadGuided(R"({"hasGuidancePIN": true, "isGuidanceLocked": true})");
    // Space would normally start playback; on a locked playlist it must open the form and request
    // no media.
    reach("space", "Please enter your four-digit PIN");
    host.catchUp();
    EXPECT_THAT(host.heard({"waiting", "playing", "verify"}), IsEmpty());
    EXPECT_THAT(host.requests("/media/programme"), IsEmpty());

    waitForNode("Please enter your", [](const Node& node) { return node.focused && node.role == "password text"; });
    window.type("1357");
    seeText("****");
    // The digits must not reach the reader in any node, not even in a description.
    EXPECT_THAT(reader.nodes(), testing::Each(testing::Not(testing::HasSubstr("1357"))));
    window.hitKey("Return");
    EXPECT_EQ(host.waitFor("verify")["verifyPIN"], "1357");
    host.call("verified", false);
    seeFocusOn("Please enter your four-digit PIN");

    // Typed without clearing the field first, so the exact "2468" below also shows that nothing of
    // the refused PIN was left in it. This time the form is sent with its button instead of
    // Return.
    window.type("2468");
    reach("Tab", "Play");
    window.hitKey("space");
    EXPECT_EQ(host.waitFor("verify")["verifyPIN"], "2468");
    host.call("verified", true);
    host.waitFor("playing");
    EXPECT_THAT(host.heard({"verify"}), testing::SizeIs(2));
}

TEST_F(KeyboardAlone, LeadsFromThePlayButtonThroughConsentToANewPin)
{
    loadGuided("{}");
    host.invoke("focusOnFirst");
    seeFocusOn("Play A programme");
    reach("Return", "Yes I am aged 16 or over checkbox unchecked");
    reach("Tab", "Continue");
    // With the box still unticked, Continue leads back to it instead of onwards. The checkbox's
    // name carries its state, which is how the next step sees the tick.
    reach("space", "Yes I am aged 16 or over checkbox unchecked");
    reach("space", "Yes I am aged 16 or over checkbox checked");
    window.screenshot().save("guidance-tick-by-keyboard");
    reach("Tab", "Continue");
    reach("Return", "Parental Guidance Lock");
    reach("Tab", "Turn On");
    reach("Return", "Please enter a four-digit PIN");
    window.type("2468");
    window.hitKey("Return");
    // The new PIN goes to the host, and playback follows without another key press.
    EXPECT_EQ(host.waitFor("setPIN")["PIN"], "2468");
    host.waitFor("playing");
}

TEST_F(KeyboardAlone, TriesAgainAfterAFailure)
{
    host.load("rtmp", {{"autoPlay", true}});
    host.waitFor("timeupdate", [](const Value& time) { return time["currentTime"].toNumber() > 1; });
    for (const auto cdn : {Origin::Cdn::Primary, Origin::Cdn::Secondary})
        host.origin().kill(cdn);
    // With both CDNs gone the failure has to become critical; errors of a lesser severity don't
    // end the wait. One CDN must be running again before the button is pressed.
    host.waitFor("error", [](const Value& error) { return error["severity"] == "critical"; });
    seeControl("Try again");
    host.origin().restart(Origin::Cdn::Primary);

    reach("Tab", "Try again");
    window.hitKey("Return");
    host.waitFor("playing");
}

} // namespace
