/*
 * Walks through the guidance forms in a window, finding each form by its colour and clicking at
 * design positions scaled to the display. The fixture remembers the form last seen and places
 * clicks relative to it, so a test has to see a form before clicking in it. The host stands for
 * the page around the player: it answers the PINs sent to it, and its events and requests show
 * where a PIN went.
 */
#include "runtime/base/Text.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

constexpr std::uint32_t PANEL = 0x141414;
constexpr std::uint32_t PADLOCK_RED = 0xD13C2C;
constexpr std::string_view PIN_REQUIRED = R"({"colour": "#F54897", "guidance": {"pinRequired": true}})";

struct Display {
    // Becomes the test's name suffix through operator<<, so in the Displays list it must keep to
    // letters, digits and underscores.
    std::string name;
    PixelSize size;
    double dpi;
    double multiplier;

    friend std::ostream& operator<<(std::ostream& stream, const Display& display) { return stream << display.name; }
};

/// The form in the middle of the window; empty when none shows.
Rectangle panelIn(const Screenshot& shot)
{
    const auto [width, height] = shot.size();
    for (int top = 0; top < height / 2; ++top) {
        if (shot.pixel(width / 2, top) != PANEL)
            continue;
        int left = width / 2;
        while (left > 0 && shot.pixel(left - 1, top) == PANEL)
            --left;
        // The form is centred, so its right and bottom edges mirror the left and top ones: a left
        // of 200 and a top of 100 in 640 by 360 give the corners (200, 100) and (440, 260).
        return Rectangle::between({double(left), double(top)}, {double(width - left), double(height - top)});
    }
    return {};
}

struct GuidanceForms : testing::TestWithParam<Display> {
    // The default serves the parameterised tests. GuidancePad passes its own display, since
    // GetParam() has no value in a plain TEST_F.
    explicit GuidanceForms(const Display& display = GetParam())
        : display(display)
        , host({.size = display.size, .dpi = display.dpi})
    {
    }

    void loadGuided()
    {
        host.callJson("setUIOptions", PIN_REQUIRED);
        host.load("guided", {{"autoPlay", false}});
        host.waitFor("playlistLoaded");
    }

    /// No two forms that follow one another are equally high.
    void seeNewForm(std::string_view name)
    {
        const auto shot =
            window.waitFor([&](const Screenshot& each) { return !panelIn(each).empty() && panelIn(each) != panel; });
        panel = panelIn(shot);
        shot.save("guidance-" + display.name + "-" + std::string(name));
    }

    void seeNoForm()
    {
        window.waitFor([](const Screenshot& shot) { return panelIn(shot).empty(); });
        panel = {};
    }

    /// In design pixels from the form's lower left corner.
    void clickInForm(double x, double up) const
    {
        // At a multiplier of 1.5 the button at (70, 21) lies 105 pixels from the left edge and
        // 31.5 above the bottom one.
        window.click({panel.x + x * display.multiplier, panel.y + panel.height - up * display.multiplier});
    }
    void clickButton() const { clickInForm(70, 21); }

    void clickPadlock(std::string_view name) const
    {
        const Point padlock{333 * display.multiplier, display.size.height - 40 * display.multiplier};
        window.waitFor([&](const Screenshot& shot) { return shot.pixel(padlock.x, padlock.y) == PADLOCK_RED; })
            .save("guidance-" + display.name + "-" + std::string(name));
        window.click(padlock);
    }

    std::string nextPayload(std::string_view type) { return describe(host.waitFor(type)); }

    Display display;
    VantorHost host;
    const ScreenWindow& window = host.window();
    Rectangle panel;
};

TEST_P(GuidanceForms, LeadByPointerFromConsentToALockThatOnlyItsPinOpens)
{
    loadGuided();
    host.call("play");
    seeNewForm("consent");
    clickButton();
    seeNewForm("consent-error");
    clickInForm(150, 75);
    clickButton();
    seeNewForm("choice");
    clickButton();
    EXPECT_EQ(nextPayload("setGuidanceSkipped"), "{skipped: true}");
    seeNewForm("set-up");
    window.type("86");
    clickButton();
    seeNewForm("set-up-error");
    window.hitKey("Escape");
    seeNoForm();

    clickPadlock("unlocked");
    seeNewForm("choice-from-padlock");
    clickButton();
    seeNewForm("set-up-from-padlock");
    // The letter is passed over and the digits stop at four, so 8, 6, 4 and 2 are sent and the
    // final 1 is not.
    window.type("86x421");
    clickButton();
    EXPECT_EQ(nextPayload("setPIN"), R"({PIN: "8642"})");
    seeNoForm();

    host.call("play");
    seeNewForm("entry");
    window.type("1111");
    clickButton();
    EXPECT_EQ(nextPayload("verify"), R"({verifyPIN: "1111", lockClicked: false})");
    host.call("verified", false);
    seeNewForm("entry-error");
    // The refusal has to empty the field, or 1111 would still fill its four places.
    window.type("8642");
    clickButton();
    EXPECT_EQ(nextPayload("verify"), R"({verifyPIN: "8642", lockClicked: false})");
    host.call("verified", true);
    host.waitFor("playing");
    seeNoForm();

    // The two earlier calls of play gave no userPlay: it comes once, after the host has accepted
    // the PIN.
    EXPECT_THAT(host.heard({"setPIN", "verify", "userPlay", "playing"}),
        ElementsAre("setPIN", "verify", "verify", "userPlay", "playing"));
    for (const auto& [type, data] : host.events()) {
        EXPECT_TRUE(type == "setPIN" || type == "verify" || !contains(describe(data), R"("8642")")) << type;
    }
    EXPECT_THAT(host.requests("=8642&"), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Displays, GuidanceForms,
    testing::Values(Display{"small", {640, 360}, 132, 1}, Display{"large", {1280, 720}, 132, 1},
        Display{"dense", {1280, 720}, 264, 1.5}),
    testing::PrintToStringParamName());

struct GuidancePad : GuidanceForms {
    GuidancePad()
        : GuidanceForms({"full-screen", {1280, 720}, 264, 1.5})
    {
        host.callJson("setUIOptions", R"({"controls": {"always": true}})");
        host.load("long-600", {{"autoPlay", true}});
        host.waitFor("timeupdate", [](const Value& time) { return time["currentTime"].toNumber() > 1; });
        window.click({1250, 690});
        // The inherited helpers reckon with these values, so they must match full screen before
        // the next form. The size is also what the wait below compares with.
        display.size = VirtualScreen::DEFAULT_SIZE;
        display.multiplier = 2;
        window.waitFor([this](const Screenshot& shot) { return shot.size() == display.size; });
        host.callJson("setUIOptions", R"({"controls": {"always": false}})");
    }

    // Columns run from 0 to 2 and rows from 0 at the top to 3: column 2, row 3 is at (241, 101) in
    // design pixels.
    void clickKey(int column, int row) const { clickInForm(55 + 93 * column, 236 - 45 * row); }
};

TEST_F(GuidancePad, UnlocksInFullScreenWithoutReportingAKey)
{
    host.callJson("updateGuidance", R"({"hasGuidancePIN": true, "isGuidanceLocked": true})");
    loadGuided();
    clickPadlock("locked");
    seeNewForm("pad");
    // Presses 1, 5, the key that takes the 5 back, then 9, 0 and 7, which leaves the 1907 below.
    for (const auto& [column, row] : {std::pair{0, 0}, {1, 1}, {2, 3}, {2, 2}, {1, 3}, {0, 2}})
        clickKey(column, row);
    clickButton();
    EXPECT_EQ(nextPayload("verify"), R"({verifyPIN: "1907", lockClicked: true})");
    host.call("verified", false);
    seeNewForm("pad-error");

    // Waiting for the request about the form gives the next check its meaning: by then, reports of
    // the earlier key presses would have had time to arrive.
    ASSERT_TRUE(eventually([&] { return !host.requests("enter_pin_form_unlock").empty(); }));
    EXPECT_THAT(host.requests("pin_pad"), testing::IsEmpty());
}

} // namespace
