#include "runtime/base/Text.h"
#include "support/Paths.h"
#include "support/ScreenReaderClient.h"

#include <gmock/gmock.h>

using namespace support;
using namespace testing;
using runtime::PixelSize;
using runtime::Point;
using runtime::Rectangle;

namespace {

constexpr Point BUTTON{120, 490};
constexpr Point SLIDER{340, 490};
constexpr Point PIN_FIELD{580, 490};
constexpr Point PANEL{200, 450};
constexpr Rectangle LAMP{1150, 590, 20, 20};

MATCHER_P(IsNearColour, rgb, "")
{
    const auto distance = [&](int shift) { return std::abs(int(arg >> shift & 0xFF) - int(rgb >> shift & 0xFF)); };
    return std::max({distance(0), distance(8), distance(16)}) <= 2;
}

bool shows(const Screenshot& shot, std::uint32_t lampColour)
{
    return shot.size().width > LAMP.right() && shot.size().height > LAMP.bottom()
        && shot.pixel(1160, 600) == lampColour;
}

class RealWindow : public Test {
protected:
    void start(const EnvironmentChanges& environment, const Command& options = {})
    {
        Command command{buildFolder() + "/tests/showcase"};
        command.insert(command.end(), options.begin(), options.end());
        program.emplace(command, environment);
        window = screen.window("Showcase");
        program->readThrough("windowFocusGained");
        window->waitFor([](const Screenshot& shot) { return shows(shot, 0xFF0000); });
    }

    void start() { start(screen.environment()); }

    /// The program's lines up to the first that holds `last`.
    std::vector<std::string> through(std::string_view last) { return program->readThrough(last); }

    int tilesPainted()
    {
        window->hitKey("F2");
        const auto line = through("tiles painted").back();
        through("keyUp");
        return std::stoi(line.substr(line.rfind(' ')));
    }

    VirtualScreen screen;
    std::optional<ChildProcess> program;
    std::optional<ScreenWindow> window;
};

TEST_F(RealWindow, ShowsShapes)
{
    start();
    const auto shot = window->screenshot();
    shot.save("showcase");
    ASSERT_EQ(shot.size(), (PixelSize{1280, 720}));

    const struct {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    } cases[]{
        {"the empty stage", 1270, 710, 0x000000},
        {"the outer box", 50, 50, 0x2040A0},
        {"its scaled child", 170, 170, 0x20A040},
        {"the half-transparent grandchild", 140, 140, 0x905020},
        {"inside the mask", 320, 60, 0xFF8000},
        {"a child inside the mask", 320, 120, 0xFFFFFF},
        {"a corner outside the mask", 250, 50, 0x000000},
        {"the turned square's left corner", 450, 120, 0x00C0C0},
        {"where it would lie unturned", 600, 60, 0x000000},
        {"the tinted box", 680, 120, 0xF04090},
        {"its child, which keeps its alpha", 760, 120, 0x782048},
        {"the layer", 870, 70, 0xFFFF00},
        {"the hole, through which the backdrop shows", 920, 120, 0x008000},
    };
    for (const auto& [what, x, y, rgb] : cases)
        EXPECT_THAT(shot.pixel(x, y), IsNearColour(rgb)) << what;
}

TEST_F(RealWindow, ShowsLatinAndArabicText)
{
    start();
    const auto shot = window->screenshot();

    const auto justified = shot.inkBounds({20, 240, 400, 25});
    EXPECT_NEAR(justified.x, 40, 3);
    EXPECT_NEAR(justified.right(), 400, 3);

    // The letters of this word all join, which boxes for missing glyphs and unshaped letters would not.
    const auto word = shot.inkBounds({420, 274, 400, 40});
    EXPECT_NEAR(word.right(), 800, 3);
    EXPECT_GT(word.width, 60);
    for (double x = word.x; x < word.right(); ++x)
        EXPECT_FALSE(shot.inkBounds({x, word.y, 1, word.height}).empty()) << "a gap at " << x;

    // The field's first line begins with the stem of a cyan "H".
    const auto line = shot.inkBounds({820, 240, 400, 26});
    EXPECT_NEAR(line.x + line.width / 2, 1020, 3);
    EXPECT_THAT(shot.pixel(static_cast<int>(line.x) + 1, 252), IsNearColour(0x00FFFF));
}

TEST_F(RealWindow, ClicksAndDragsReachWhatLiesBeneath)
{
    start();
    window->click(BUTTON);
    EXPECT_THAT(through("click"),
        ElementsAre("mouseOver button 120,490", "mouseMove button 120,490", "mouseDown button 120,490 held",
            "mouseUp button 120,490", "click button 120,490"));

    window->press();
    window->moveTo(SLIDER);
    window->release();
    EXPECT_THAT(through("mouseUp"),
        ElementsAre("mouseDown button 120,490 held", "mouseOut button 340,490 held", "mouseOver slider 340,490 held",
            "mouseMove slider 340,490 held", "mouseUp slider 340,490"));

    window->press();
    window->moveTo({-30, 490});
    window->release();
    EXPECT_THAT(through("mouseUp"),
        ElementsAre("mouseDown slider 340,490 held", "mouseOut slider -30,490 held", "mouseMove stage -30,490 held",
            "mouseUp stage -30,490"));

    window->moveTo(SLIDER);
    through("mouseMove slider");
    window->moveTo({-30, 490});
    EXPECT_THAT(through("mouseOut"), ElementsAre(StartsWith("mouseOut slider")));
}

TEST_F(RealWindow, EveryPressOfADoubleClickIsOnePointerDown)
{
    start();
    window->moveTo(BUTTON);
    window->xdotool({"click", "--repeat", "2", "--delay", "1", "1", "key", "a"});
    EXPECT_THAT(through("keyUp"), Contains(StartsWith("mouseDown button")).Times(2));
}

TEST_F(RealWindow, KeysReachTheFocusWithOurCodes)
{
    start();
    const std::pair<const char*, const char*> cases[]{
        {"space", "stage 32"},
        {"Prior", "stage 33"},
        {"Escape", "stage 27"},
        {"Return", "stage 13"},
        {"alt+equal", "stage 187 alt"},
        {"ctrl+shift+p", "stage 80 shift control"},
        {"XF86Back", "stage 16777238"},
    };
    for (const auto& [keys, expected] : cases) {
        window->hitKey(keys);
        EXPECT_EQ(through(std::string("keyDown ") + expected).back(), std::string("keyDown ") + expected);
    }
    through("keyUp stage 16777238");

    window->xdotool({"key", "Tab", "Tab", "keydown", "shift", "key", "Tab", "keyup", "shift"});
    EXPECT_THAT(through("keyUp button 16"),
        ElementsAre("keyDown stage 9", "focusIn button", "keyUp button 9", "keyDown button 9", "focusIn slider",
            "keyUp slider 9", "keyDown slider 16 shift", "keyDown slider 9 shift", "focusIn button",
            "keyUp button 9 shift", "keyUp button 16"));
}

TEST_F(RealWindow, TypingEditsAField)
{
    start();
    window->click(PIN_FIELD);
    window->type("1x2345");
    window->xdotool({"key", "BackSpace", "Return"});
    auto lines = through("keyUp pin 13");
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("change"); });
    EXPECT_THAT(lines, ElementsAre("change 1", "change 12", "change 123", "change 1234", "change 123"));
}

TEST_F(RealWindow, AContextMenuItemCopiesToTheClipboard)
{
    start();
    window->click(PANEL, MouseButton::Secondary);
    const auto showsMenu = [](const Screenshot& shot) { return shot.pixel(206, 456) != shot.pixel(190, 456); };
    window->waitFor(showsMenu).save("context-menu");

    // The item without a caption is left out.
    window->xdotool({"key", "Down", "Down", "Return"});
    EXPECT_EQ(through("selected").back(), "selected Copy Q&A");
    EXPECT_EQ(screen.clipboardText(), "Copy Q&A");
}

TEST_F(RealWindow, AScreenReaderReadsAndActivatesNodes)
{
    ScreenReaderClient reader(screen);
    start(reader.environment());
    ASSERT_TRUE(eventually([&] { return !reader.nodes().empty(); }));
    EXPECT_THAT(reader.nodes(),
        IsSupersetOf({"push button|Play|Starts the programme|enabled,focusable|Press", "slider|Seek|0 seconds||",
            "text|PIN||enabled,focusable|", "label|مرحبا في Ordwyn 24 اليوم! سلسبيل||enabled|"}));

    const auto hears = [&](const char* notice) {
        return eventually([&] { return Matches(Contains(notice))(reader.heard()); });
    };
    window->hitKey("Tab");
    EXPECT_TRUE(hears("focused|Play"));

    reader.activate("Play");
    EXPECT_EQ(through("default action").back(), "default action, reader active");
    EXPECT_TRUE(hears("name|Pause"));
    EXPECT_THAT(reader.nodes(), Contains("push button|Pause||enabled,focusable,focused|Press"));

    window->click(SLIDER);
    EXPECT_TRUE(hears("description|10 seconds"));

    window->close();
    EXPECT_EQ(program->waitForExit(), 0) << program->errors();
}

TEST_F(RealWindow, SleepsWhileIdleAndWakesForATimer)
{
    start();
    window->hitKey("F6");
    through("time is up");

    // The desktop may still have something to say, so the first quiet second counts.
    EXPECT_TRUE(eventually([&] {
        const auto sleeps = program->sleepCount();
        const auto used = program->processorTime();
        std::this_thread::sleep_for(1s);
        return program->sleepCount() == sleeps && program->processorTime() - used < 1ms;
    }));
}

TEST_F(RealWindow, ASmallChangeRepaintsASmallArea)
{
    start();
    const auto before = window->screenshot();
    EXPECT_GE(tilesPainted(), 16 * 9);
    ASSERT_TRUE(eventually([&] { return tilesPainted() == 0; }));

    window->hitKey("F1");
    const auto after = window->waitFor([](const Screenshot& shot) { return shows(shot, 0x00FF00); });
    EXPECT_EQ(after.changesSince(before), LAMP);
    EXPECT_EQ(tilesPainted(), 1);
}

TEST_F(RealWindow, PaintsWithoutWakingAnotherThread)
{
    start();
    window->hitKey("F7");
    through("keyUp");
    const auto before = program->sleepCount(ChildProcess::Threads::Workers);
    through("blinked");
    // A store that asked the display server before each paint whether it had read the last would wake the
    // toolkit's reading thread for every answer.
    EXPECT_LT(program->sleepCount(ChildProcess::Threads::Workers) - before, 10);
    window->waitFor([](const Screenshot& shot) { return shows(shot, 0xFF0000); });
}

// The server's keyboard takes the map of the device that typed last, and the window manager binds its keys afresh when
// the map changes: a key of its own that came in the middle of that reached the window, and a close was lost.
TEST(VirtualScreen, TheTestsFirstKeyLeavesTheKeyboardsMapAsItIs)
{
    const VirtualScreen screen;
    const auto environment = screen.environment();
    ChildProcess events({"stdbuf", "-oL", "xinput", "test-xi2", "--root"}, environment);
    const auto hasWritten = [&](std::string_view part) { return runtime::contains(events.output(), part); };
    // Moving the pointer shows when it listens, and leaves the keyboard alone.
    int x = 0;
    ASSERT_TRUE(eventually([&] {
        ChildProcess::run({"xdotool", "mousemove", std::to_string(++x), "1"}, environment);
        return hasWritten("(Motion)");
    }));

    ChildProcess::run({"xdotool", "key", "a"}, environment);
    ASSERT_TRUE(eventually([&] { return hasWritten("(KeyRelease)"); }));
    EXPECT_FALSE(hasWritten("(DeviceChanged)"));
}

TEST(RemoteWindow, PaintsOnADisplayThatItReachesOverTheNetwork)
{
    // The server offers to share memory, which no process across a network can.
    const VirtualScreen screen(VirtualScreen::DEFAULT_SIZE, VirtualScreen::Reach::Network);
    const ChildProcess program({buildFolder() + "/tests/showcase"}, screen.environment());
    screen.window("Showcase").waitFor([](const Screenshot& shot) { return shows(shot, 0xFF0000); });
}

TEST_F(RealWindow, FollowsItsSizeAndDisplayState)
{
    start();
    window->resize({1400, 800});
    EXPECT_EQ(through("resize").back(), "resize 1400x800 of 1600x900");

    window->hitKey("F3");
    EXPECT_THAT(through("resize 1600x900"), Contains("full screen"));
    window->waitFor(
        [](const Screenshot& shot) { return shot.size() == PixelSize{1600, 900} && shows(shot, 0xFF0000); });

    window->hitKey("Escape");
    EXPECT_THAT(through("resize 1400x800"), Contains("normal"));
}

TEST_F(RealWindow, CountsDevicePixelsOnADenseScreen)
{
    start(screen.environment({{"QT_SCALE_FACTOR", "2"}}));
    window->hitKey("F1");
    const auto shot = window->waitFor([](const Screenshot& shot) { return shows(shot, 0x00FF00); });
    EXPECT_EQ(shot.size(), (PixelSize{1280, 720}));
    EXPECT_EQ(shot.inkBounds({1100, 550, 100, 100}), LAMP);

    window->click({121, 491});
    EXPECT_EQ(through("click").back(), "click button 121,491");
}

TEST_F(RealWindow, CanStandForADevicesScreen)
{
    start(screen.environment(), {"--device-screen"});
    window->xdotool({"key", "F3", "Escape"});
    EXPECT_THAT(through("keyUp stage 16777238"),
        ElementsAre("keyDown stage 114", "full screen", "resize 1280x720 of 1280x720", "keyUp stage 114",
            "keyDown stage 16777238", _));
    window->click(PANEL, MouseButton::Back);
    through("keyDown stage 16777238");

    window->resize({800, 450});
    EXPECT_EQ(through("resize").back(), "resize 800x450 of 800x450");
    window->hitKey("F11");
    through("resize 1600x900 of 1600x900");
    window->hitKey("F11");
    EXPECT_THAT(through("resize 800x450"), Not(Contains("normal")));

    // Filling the monitor is full screen to the user, which Escape leaves before it is back again.
    window->hitKey("F11");
    through("resize 1600x900 of 1600x900");
    window->hitKey("Escape");
    EXPECT_THAT(through("resize 800x450"), AllOf(Contains("normal"), Not(Contains(HasSubstr("16777238")))));
    window->hitKey("Escape");
    through("keyUp stage 16777238");
}

TEST_F(RealWindow, SurvivesAFailingListenerAndReportsMinimisingAndClosing)
{
    start();
    window->hitKey("F5");
    through("keyUp");
    EXPECT_TRUE(eventually([&] { return Matches(HasSubstr("a listener failed"))(program->errors()); }));

    window->minimise();
    through("windowMinimised");
    EXPECT_TRUE(eventually([&] { return Matches(HasSubstr("windowFocusLost"))(program->output()); }));
    window->activate();
    through("windowRestored");
    window->waitFor([](const Screenshot& shot) { return shows(shot, 0xFF0000); });

    // From here on the program raises its window by itself.
    window->hitKey("F4");
    through("keyUp");
    window->minimise();
    through("windowRestored");

    window->close();
    through("windowCloseRequest");
    EXPECT_EQ(program->waitForExit(), 0);
}

} // namespace
