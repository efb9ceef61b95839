/*
 * Drives the player's control bar with a real pointer and keys, and checks each action by what
 * reaches the screen, the host page and the origin. The fixture starts a playing clip with the
 * panel kept open; its helpers wait for pixels before they click, since a click sent too early
 * could meet a button in its former state. Host events tell that the player has acted, and usage
 * beacons tell which control it took the action for. Beacons are consumed in order, so a test must
 * read each one before it checks a later one.
 */
#include "runtime/display/TextField.h"
#include "support/Query.h"
#include "support/TestStage.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

constexpr std::uint32_t PINK = 0xF54897;
constexpr std::string_view EVERY_CONTROL = R"({"colour": "#F54897", "chromecast": {"enabled": true},
    "controls": {"always": true, "popout": true}})";

// These are the middles of the buttons in the 640x360 window, 22 above its bottom. The buttons
// stand 45 apart, counted from either edge: 640 - 22 = 618, then 573, 528, 483 and 438.
constexpr Point PLAY{22, 338};
constexpr Point MUTE{67, 338};
constexpr Point FULL_SCREEN{618, 338};
constexpr Point SUBTITLES{573, 338};
constexpr Point CAST{528, 338};
constexpr Point POP_OUT{483, 338};
constexpr Point EMBED{438, 338};
// A spot well above the panel, where the pointer lights no button.
constexpr Point PICTURE{320, 60};

/// The ten-minute clip plays at 640x360 with every control showing.
struct ControlBar : testing::Test {
    ControlBar()
    {
        // The options and the cast state go in before the clip loads, and the wait for more than a
        // second of play ensures that the tests start with a running picture.
        host.callJson("setUIOptions", EVERY_CONTROL);
        host.callJson("ccInfo", R"({"available": true})");
        host.load("long-600", {{"autoPlay", true}});
        host.waitFor("timeupdate", [](const Value& time) { return time["currentTime"].toNumber() > 1; });
        waitForButton(PLAY, 0);
    }

    /// Until the corner of the button with that middle has the colour.
    Screenshot waitForButton(Point middle, std::uint32_t colour) const
    {
        // The corner lies 20 left of and above the middle, clear of the icon, so it shows the
        // button's background: pink when lit, 0 when not.
        return window.waitFor(
            [&](const Screenshot& shot) { return shot.pixel(middle.x - 20, middle.y - 20) == colour; });
    }

    void waitForSwitch(Point middle, bool on) const
    {
        // The pointer has to leave first, because a button under it is pink whatever its state.
        // Row 356 then shows the mark beneath the icon, pink for on and black for off.
        window.moveTo(PICTURE);
        window.waitFor([&](const Screenshot& shot) { return shot.pixel(middle.x, 356) == (on ? PINK : 0); });
    }

    /// As a viewer does it, who sees the button light up first.
    void click(Point middle) const
    {
        window.moveTo(middle);
        waitForButton(middle, PINK);
        window.click(middle);
    }

    /// A button takes its new id with the frame after its state, which also brings its new icon.
    void clickAndSeeNewIcon(Point middle) const
    {
        window.moveTo(middle);
        // Taken with the button already lit, so that the highlight itself does not count as a
        // change. Only the 21x21 pixels around the middle are compared, which hold the icon.
        const auto before = waitForButton(middle, PINK);
        window.click(middle);
        window.waitFor([&](const Screenshot& shot) {
            for (int y = -10; y <= 10; ++y) {
                for (int x = -10; x <= 10; ++x) {
                    if (shot.pixel(middle.x + x, middle.y + y) != before.pixel(middle.x + x, middle.y + y))
                        return true;
                }
            }
            return false;
        });
    }

    /// The next usage beacon, once the origin has it.
    std::string beacon()
    {
        // The list holds all beacons so far, and beaconsSeen is the index of the first unread one.
        // On a timeout the text "none" makes the caller's comparison fail with a readable message,
        // and nothing is consumed.
        std::vector<OriginRequest> all;
        if (!eventually([&] { return (all = host.requests("control_id=")).size() > beaconsSeen; }))
            return "none";
        return pick(queryOf(all[beaconsSeen++].target), "control_id action_type volume");
    }

    VantorHost host;
    // Refers to the host's own window, so the host must be declared before it.
    const ScreenWindow& window = host.window();
    std::size_t beaconsSeen = 0;
};

/// The most by which any pixel's brightness differs from that of these times, written to end at `right`.
int differenceFromTimes(const Screenshot& shot, double right, std::string_view current, std::string_view end)
{
    VirtualTime clock;
    TestStage stage{clock, shot.size()};
    // The labels are laid out from right to left: the end time finishes at `right`, and the
    // current time finishes where the end time begins.
    double left = right;
    for (const auto& [text, colour] : {std::pair{end, 0xAAAAAA}, {current, 0xFFFFFF}}) {
        const auto label = stage.add<TextField>();
        label->setAutoSize(true);
        label->setDefaultTextFormat({.size = 11, .color = colour, .letterSpacing = 0.4, .rightMargin = 1});
        label->setText(text);
        label->setX(left -= label->width());
        label->setY(340 - label->height() / 2);
    }
    stage.runFrames();

    int worst = 0;
    for (int y = 316; y < 360; ++y) {
        // Only the lowest byte is compared, which equals the brightness for grey text such as
        // these labels.
        for (int x = 200; x < right; ++x)
            worst = std::max(worst, std::abs(int(shot.pixel(x, y) & 0xFF) - int(stage.pixel(x, y) & 0xFF)));
    }
    return worst;
}

TEST_F(ControlBar, ThePanelIs88HighAndTheLabelsReadTheTimes)
{
    const auto& events = host.events();
    // Searched from the back, so that the latest report counts rather than one from before the
    // layout settled.
    const auto info = std::ranges::find(events.rbegin(), events.rend(), "uiinfo", &VantorHost::Event::type)->data;
    EXPECT_EQ(info["controlsHeight"], Value(88));
    EXPECT_EQ(info["controlsWidth"], Value(640));

    // Paused first, so that the label stays at the time set below; 75.4 s reads as 01:15.
    clickAndSeeNewIcon(PLAY);
    host.waitFor("pause");
    host.call("currentTime", 75.4);
    const auto shot =
        window.waitFor([](const Screenshot& each) { return differenceFromTimes(each, 405, "01:15", "/ 10:00") < 8; });
    shot.save("control-bar");
    // The counter-check: a label one second off must differ clearly, or the small difference above
    // would prove nothing.
    EXPECT_GT(differenceFromTimes(shot, 405, "01:16", "/ 10:00"), 100);
}

TEST_F(ControlBar, PausesAndPlaysByPointerAndByKey)
{
    clickAndSeeNewIcon(PLAY);
    host.waitFor("pause");
    EXPECT_EQ(beacon(), "control_id=pause action_type=click");
    // This click relies on the new icon seen before it, since until then the button could still
    // report itself as pause.
    clickAndSeeNewIcon(PLAY);
    host.waitFor("playing");
    EXPECT_EQ(beacon(), "control_id=play action_type=click");

    window.hitKey("space");
    host.waitFor("pause");
    EXPECT_EQ(beacon(), "control_id=pause action_type=key_press");
}

TEST_F(ControlBar, SetsTheVolumeAndMutesByPointerAndByKey)
{
    // The event gives the volume as a fraction of 1, and the slider has 11 steps, so 3/11 comes
    // out as step 3.
    const auto nextStep = [this] { return host.waitFor("volumechange").toNumber() * 11; };

    window.moveTo(MUTE);
    // The click below waits until the only ink in this thin strip is a mark 3 wide at x 141, so
    // that it meets the slider in its place.
    window
        .waitFor([](const Screenshot& shot) { return shot.inkBounds({90, 321, 100, 4}) == Rectangle{141, 321, 3, 4}; })
        .save("control-bar-volume");
    window.click({112, 338});
    EXPECT_DOUBLE_EQ(nextStep(), 3);
    EXPECT_EQ(beacon(), "control_id=volume_slider action_type=click volume=3");

    window.hitKey("Right");
    EXPECT_DOUBLE_EQ(nextStep(), 4);
    EXPECT_EQ(beacon(), "control_id=volume_slider action_type=key_press volume=4");

    click(MUTE);
    EXPECT_EQ(nextStep(), 0);
    EXPECT_EQ(beacon(), "control_id=mute action_type=click");
    // Unmuting by key must bring back step 4, the volume from before the mute.
    window.hitKey("Return");
    EXPECT_DOUBLE_EQ(nextStep(), 4);
    EXPECT_EQ(beacon(), "control_id=unmute action_type=key_press");
}

TEST_F(ControlBar, TurnsSubtitlesOnAndOff)
{
    for (const bool on : {true, false}) {
        click(SUBTITLES);
        host.waitFor("uiinfo", [&](const Value& info) { return info["subtitles"] == Value(on); });
        EXPECT_EQ(beacon(), "control_id=subtitles_" + std::string(on ? "on" : "off") + " action_type=click");
        waitForSwitch(SUBTITLES, on);
    }
    // Turning subtitles on and off again costs a single request for their file.
    EXPECT_EQ(host.requests("/subtitles/").size(), 1u);
}

TEST_F(ControlBar, EntersAndLeavesFullScreen)
{
    click(FULL_SCREEN);
    host.waitFor("uiinfo", [](const Value& info) { return info["controlsWidth"] == Value(1024); });
    EXPECT_EQ(beacon(), "control_id=enter_full_screen action_type=click");

    // The panel is centred on the 1600x900 screen, 25 above its bottom.
    constexpr Point EXIT{1312 - 22, 875 - 22};
    // The host's report and the window's resizing are separate signals, so both are awaited before
    // the pointer goes to the new place.
    window.waitFor([](const Screenshot& shot) { return shot.size() == VirtualScreen::DEFAULT_SIZE; });
    window.moveTo(EXIT);
    waitForButton(EXIT, PINK).save("control-bar-full-screen");
    // A second toggle within half a second is ignored.
    const double entered = host.waitFor("timeupdate")["currentTime"].toNumber();
    // Waits for over a second of programme time, which outlasts that half second.
    host.waitFor("timeupdate", [&](const Value& time) { return time["currentTime"].toNumber() > entered + 1; });
    window.click(EXIT);
    host.waitFor("uiinfo",
        [](const Value& info) { return !info["isFullscreen"].truthy() && info["controlsWidth"] == Value(640); });
    EXPECT_EQ(beacon(), "control_id=exit_full_screen action_type=click");
}

TEST_F(ControlBar, CastsTheProgrammeAndStopsCasting)
{
    click(CAST);
    EXPECT_EQ(host.waitFor("ccRequest")["mediatorIdentifer"], Value("long-600"));
    EXPECT_EQ(beacon(), "control_id=chromecast action_type=click");

    // The test plays the host's part here: the click only asked for casting, and this answer is
    // what turns the button into one that stops it.
    host.callJson(
        "ccInfo", R"({"available": true, "casting": true, "id": "Lounge", "state": "PLAYING", "currentTime": 30})");
    waitForSwitch(CAST, true);
    click(CAST);
    host.waitFor("ccCancel");
    EXPECT_EQ(beacon(), "control_id=stop_chromecast action_type=click");
}

TEST_F(ControlBar, PopOutAndEmbedPauseAndHandOverToTheHost)
{
    click(POP_OUT);
    const auto request = host.waitFor("popoutrequest");
    EXPECT_EQ(request["url"], Value(host.origin().playlistUrl("long-600")));
    EXPECT_EQ(request["playlist"]["items"].asList()->size(), 1u);
    host.waitFor("pause");
    EXPECT_EQ(beacon(), "control_id=pop_out_player action_type=click");

    // Play has to resume first, or the embed button would have nothing to pause and no second
    // pause would be heard.
    host.call("play");
    host.waitFor("playing");
    click(EMBED);
    host.waitFor("embed");
    EXPECT_EQ(beacon(), "control_id=embed action_type=click");
    // The order differs between the two: the pop-out request goes out before its pause, while
    // embed is announced after its own.
    EXPECT_THAT(
        host.heard({"popoutrequest", "pause", "embed"}), ElementsAre("popoutrequest", "pause", "pause", "embed"));
}

} // namespace
