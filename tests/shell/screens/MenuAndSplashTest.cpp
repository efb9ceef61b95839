/*
 * Runs the menu bar and the splash screen against a bridged device, with messages from the player
 * on one side and recorded native calls on the other. A shared base loads a configuration with
 * three application links and gathers the visible texts from the stage. The menu bar tests send
 * player events and then read the bar's opacity, pixels or title. The splash tests build the
 * screen on demand, so that native answers can be set beforehand, and then press items by their
 * text.
 */
#include "runtime/display/TextField.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/fixtures/BridgedDevice.h"
#include "shell/screens/menu/MenuBarMediator.h"
#include "shell/screens/splash/SplashScreenMediator.h"

namespace shell {
namespace {

using namespace runtime;
using namespace testing;
using runtime::Value;

// Both points hold for the stage at its first size; tests that resize it do not use them.
constexpr Point MENU_BUTTON{1260, 30};
constexpr Point CAST_BUTTON{1215, 30};

using Fields = std::vector<std::shared_ptr<TextField>>;

// Walks the tree depth first in child order, so the texts come out in display order and can be
// compared as a sequence. A field that is not showing is left out, and a showing one is not
// searched further.
void collectFields(const Container& container, Fields& fields)
{
    for (const auto& child : container.children()) {
        if (const auto field = std::dynamic_pointer_cast<TextField>(child); field && field->showing())
            fields.push_back(field);
        else if (const auto* inner = dynamic_cast<const Container*>(child.get()))
            collectFields(*inner, fields);
    }
}

struct Screens : BridgedDevice {
    Screens()
    {
        // The cookie must hold this text before loadFromCache() reads it. Of the three links only
        // "Radio" gets listed below: "Future", with an mv of 4.41, and "Vague", with none, stay
        // out even when packages count as installed.
        cookie->setConfigFile(R"({"contact": "mailto:bugs", "applicationLinks": [
            {"t": "Radio", "p": "a.radio", "d": "Listen", "l": "http://www.ordwyn.localhost/radio.png", "mv": 4.4},
            {"t": "Future", "p": "a.future", "mv": 4.41}, {"t": "Vague", "p": "a.vague"}]})");
        configuration->loadFromCache();
    }

    Fields fields() const
    {
        Fields found;
        collectFields(*stage, found);
        return found;
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> found;
        for (const auto& field : fields())
            found.push_back(field->text());
        return found;
    }

    // Must be declared before the configuration, whose initialiser uses it.
    std::shared_ptr<SettingsCookie> cookie = make<SettingsCookie>();
    std::shared_ptr<ConfigurationFile> configuration = make<ConfigurationFile>(cookie);
};

struct TheMenuBar : Screens {
    void start(const std::string& pairs = {})
    {
        // Set before the mediator is made, so that it starts with these launch values.
        launchWith(pairs);
        mediator = make<MenuBarMediator>(stage.stage(), bridge, device, launch, configuration);
    }

    double alpha() const { return stage->childAt(0)->alpha(); }

    // Waits 300 ms for the opacity to settle, since the tests compare it exactly with 0 or 1.
    double alphaOnceInterfaceIs(bool active)
    {
        send("uiactive", active);
        clock.advance(300ms);
        return alpha();
    }

    std::shared_ptr<MenuBarMediator> mediator;
};

TEST_F(TheMenuBar, FollowsTheControlsDuringVideoUnlessPlaybackHasFailed)
{
    // Has to be set before start(); the bar then sits 25 pixels down, below the status bar.
    native.answer("getStatusBarHeight", 25);
    start();
    load("programme");
    EXPECT_EQ(stage->childAt(0)->y(), 25);
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(alphaOnceInterfaceIs(true), 1);
    // After hide() a repeated "active" does not bring the bar back.
    mediator->hide();
    EXPECT_EQ(alphaOnceInterfaceIs(true), 0);
    EXPECT_EQ(alphaOnceInterfaceIs(false), 0);

    // A critical failure outweighs an active interface. "waiting" ends that state, and the next
    // active message shows the bar again.
    fail("critical");
    EXPECT_EQ(alphaOnceInterfaceIs(true), 0);
    send("waiting");
    EXPECT_EQ(alphaOnceInterfaceIs(true), 1);
}

TEST_F(TheMenuBar, StaysDuringAudio)
{
    start();
    alphaOnceInterfaceIs(true);
    // Sent without letting time pass, so the audio loads while the bar may still be on its way
    // out. It must be fully visible 300 ms later all the same.
    send("uiactive", false);
    load("audio");
    EXPECT_EQ(alphaOnceInterfaceIs(false), 1);
    // With audio a warning changes nothing, while a critical failure hides the bar and "waiting"
    // restores it, both at once and without an interface message.
    fail("warning");
    EXPECT_EQ(alpha(), 1);
    fail("critical");
    EXPECT_EQ(alpha(), 0);
    send("waiting");
    EXPECT_EQ(alpha(), 1);
}

TEST_F(TheMenuBar, OpensTheOptionsAndLightsItsButtonWhilePressed)
{
    // %23 is an encoded "#", so the launch asks for the colour #00FF00, which the pressed button
    // then shows.
    start("colour=%2300FF00");
    load("audio");
    stage.press(MENU_BUTTON);
    stage.runFrames();
    EXPECT_EQ(stage.pixel(1240, 5), 0x00FF00u);
    // Letting go away from the button puts its light out and opens nothing: the single dialog and
    // the single statistic expected below belong to the click that follows.
    stage.release({600, 300});
    stage.runFrames();
    EXPECT_EQ(stage.pixel(1240, 5), stage.pixel(1000, 5));

    stage.click(MENU_BUTTON);
    EXPECT_THAT(native.calls(), ElementsAre(AllOf(StartsWith("ShowOptionsDialog"), HasSubstr("mailto:bugs?subject="))));
    EXPECT_THAT(statistics(), ElementsAre("vantorair.player.page menu click"));
}

TEST_F(TheMenuBar, OffersCastingOnlyForVideoWhoseLaunchAsksForIt)
{
    const auto castFrom = [&](std::string_view kind, const Value& time) {
        load(kind);
        // An empty value sends no time update, so the cast then begins from 0.
        if (time.truthy())
            send("timeupdate", Value::record({{"currentTime", time}}));
        // Drops what loading has put in the trace, leaving just the calls that the click causes.
        story.take();
        stage.click(CAST_BUTTON);
        return story.take();
    };
    bridge->addEventListener(bridge::CallEvent::CALL_EXTERNAL,
        story.listener([&](const bridge::CallEvent& call) { story.add(describe(call.params)); }));

    start();
    EXPECT_THAT(castFrom("programme", {}), IsEmpty());
    // The launch changes after the mediator was made, and the next load already follows it. The
    // click casts even though the pair reads cast=false.
    launchWith("playlistUrl=next&cast=false");
    EXPECT_THAT(castFrom("programme", {}), ElementsAre(R"({type: "ChromecastAndroidPlugin.CAST", data: 0})"));
    EXPECT_THAT(castFrom("programme", 12.5), ElementsAre(EndsWith("data: 12.5}")));
    EXPECT_THAT(castFrom("audio", {}), IsEmpty());
}

TEST_F(TheMenuBar, CutsALongTitleToFitOnOneLine)
{
    start();
    // A newline and a Unicode line separator each become a space, which keeps the title on one
    // line.
    load("audio", "A\nshort\u2028one");
    EXPECT_THAT(texts(), ElementsAre("A short one"));
    const auto title = fields().at(0);
    EXPECT_EQ(title->x(), 28);

    stage.resize({300, 500});
    load("audio", "Caffè " + std::string(5000, 'n'));
    EXPECT_EQ(title->x(), 5);
    ASSERT_THAT(title->text(), AllOf(StartsWith("Caffè n"), EndsWith("n...")));
    // Takes off the three dots to measure the letters alone. The room is 300 - 44 - 38 = 218
    // pixels, and a width above 209 shows that the cut falls within 9 pixels of it.
    title->setText(title->text().substr(0, title->text().size() - 3));
    EXPECT_THAT(title->textWidth(), AllOf(Le(300 - 44 - 38), Gt(300 - 44 - 38 - 9)));

    // 60 - 44 - 38 is negative, so there is no room even for the dots and the title is empty.
    stage.resize({60, 500});
    EXPECT_EQ(title->text(), "");
}

struct TheSplashScreen : Screens {
    // Separate from the constructor, so a test can set native answers first. The calls made while
    // the screen is built are thrown away at the end.
    void show()
    {
        application->invoke();
        mediator = make<SplashScreenMediator>(stage.stage(), configuration, device, application);
        mediator->showView();
        clock.settle();
        native.takeCalls();
    }

    void press(std::string_view text)
    {
        const auto all = fields();
        // If no field has this text, the index equals the size and at() throws, which fails the
        // test instead of pressing a wrong place.
        stage.press(stage.centreOf(*all.at(std::ranges::find(all, text, &TextField::text) - all.begin())));
        // Keeps the press down for 33 ms, because the list ignores a tap during which no tick
        // falls.
        clock.advance(33ms);
    }

    void tap(std::string_view text)
    {
        press(text);
        stage.release(stage->input().pointerPosition());
    }

    std::shared_ptr<SplashScreenMediator> mediator;
};

TEST_F(TheSplashScreen, ListsTheAppsThatAreInstalledAndRunHereWheneverItReturns)
{
    show();
    EXPECT_THAT(texts(),
        ElementsAre("Media Player", Copy::APP_INFO, "More from the Ordwyn", "Other Ordwyn Apps", "Ordwyn Homepage"));

    // The new answer has no effect by itself; the list is built again when the application becomes
    // active.
    native.answer("checkInstalledPackage", true);
    application->setActive(false);
    application->setActive(true);
    EXPECT_THAT(texts(),
        ElementsAre("Media Player", Copy::APP_INFO, "Ready to Launch", "Radio", "Listen", "Open", "Installed",
            "More from the Ordwyn", "Other Ordwyn Apps", "Ordwyn Homepage"));

    stage.resize({300, 450});
    EXPECT_THAT(texts(), Not(Contains("Installed")));
    clock.advance(1s);
    EXPECT_TRUE(clock.idle());
}

TEST_F(TheSplashScreen, ATapStartsAnAppOrOpensALink)
{
    native.answer("checkInstalledPackage", true);
    show();
    // "Ready to Launch" is a heading, so its tap leaves neither a native call nor a statistic. An
    // installed app is launched, and the other two go to the market.
    for (const auto text : {"Ready to Launch", "Radio", "Other Ordwyn Apps", "Ordwyn Homepage"})
        tap(text);
    stage.click(MENU_BUTTON);

    EXPECT_THAT(native.calls(),
        ElementsAre(R"(launchApplication("a.radio"))",
            R"(takeUserToMarket("market://search?q=pub:Halvering+for+the+Ordwyn"))",
            R"(takeUserToMarket("http://www.ordwyn.localhost/"))",
            StartsWith(R"(ShowOptionsDialog(["Privacy and Cookies", "Terms of Use"], )")));
    EXPECT_THAT(statistics(),
        ElementsAre("vantorair.player.page Radio launch", "vantorair.player.page Other Ordwyn Apps download",
            "vantorair.player.page Ordwyn Homepage download", "vantorair.player.page menu click"));
}

TEST_F(TheSplashScreen, LeavesNothingRunningWhenItIsRemoved)
{
    native.answer("checkInstalledPackage", true);
    // The picture's request never gets an answer, so it is still open when the view is removed,
    // and removal has to cancel it.
    http.answer("http://www.ordwyn.localhost/radio.png", support::HttpAnswer::silence());
    show();
    press("Radio");
    EXPECT_EQ(http.pending(), 1u);

    // Removed while the finger is still down. Neither the release nor the return to the foreground
    // may then select an item or rebuild the list.
    mediator->removeView();
    stage.release(stage->input().pointerPosition());
    application->setActive(false);
    application->setActive(true);
    stage.runFrames(2);
    EXPECT_EQ(stage->childCount(), 0);
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_TRUE(clock.idle());
    EXPECT_THAT(native.calls(), IsEmpty());
}

} // namespace
} // namespace shell
