#include "runtime/base/Text.h"
#include "support/Desktop.h"
#include "support/ScreenReaderClient.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using testing::UnorderedElementsAreArray;

namespace {

/// The size that the window comes up with.
constexpr PixelSize WINDOW_SIZE{1280, 720};

struct Layout {
    const char* sample;
    /// In the order of the ring.
    std::vector<std::string> controls;
    /// Video plays full screen, where the ring wraps around, and its controls hide until a key is pressed. Audio
    /// plays in a window, whose ring hands the focus to the host at its ends, which in the app leaves it there.
    bool video;
};

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.sample;
}

/// The app as a user without a mouse meets it. The screen reader tells the test where the focus is.
struct TabRing : testing::TestWithParam<Layout> {
    std::vector<std::string> focusable(bool focused = false)
    {
        std::vector<std::string> names;
        for (const auto& line : reader.nodes()) {
            const auto parts = split(line, "|");
            if (contains(parts[3], focused ? "focused" : "focusable"))
                names.emplace_back(trim(parts[1]));
        }
        return names;
    }

    void reach(std::string_view keys, const std::string& name)
    {
        desktop.window().hitKey(keys);
        // What it reached last, since in full screen the focus goes once the keys have been idle for a while.
        std::vector<std::string> reached;
        const auto arrives = [&] {
            if (auto focused = focusable(true); !focused.empty())
                reached = std::move(focused);
            return reached == std::vector{name};
        };
        if (!eventually(arrives))
            FAIL() << keys << " reached " << join(reached, ", ") << " rather than " << name;
    }

    const Layout& layout = GetParam();
    Desktop desktop;
    ScreenReaderClient reader{desktop.screen()};
};

TEST_P(TabRing, VisitsEveryVisibleControlInTurnBothWays)
{
    const auto& controls = layout.controls;
    const auto app = desktop.start(desktop.origin().launchString(layout.sample), reader.environment());
    // Until it plays there is nothing to reach.
    if (layout.video)
        desktop.waitForMovingPicture();
    else
        ASSERT_TRUE(eventually([&] { return contains(join(reader.nodes(), "\n"), "|Pause|"); }));

    reach("Tab", controls.front());
    // The others show as the controls fade in.
    const auto allOfThem = testing::Matches(UnorderedElementsAreArray(controls));
    EXPECT_TRUE(eventually([&] { return allOfThem(focusable()); })) << join(focusable(), ", ");
    for (auto name = controls.begin() + 1; name != controls.end(); ++name)
        reach("Tab", *name);
    reach("Tab", layout.video ? controls.front() : controls.back());

    if (layout.video)
        reach("shift+Tab", controls.back());
    for (auto name = controls.rbegin() + 1; name != controls.rend(); ++name)
        reach("shift+Tab", *name);
    reach("shift+Tab", layout.video ? controls.back() : controls.front());
}

INSTANTIATE_TEST_SUITE_P(, TabRing,
    testing::Values(Layout{"adaptive", {"Pause", "Turn subtitles on", "Seek bar"}, true},
        Layout{"adaptive-live", {"Pause", "Seek bar"}, true}, Layout{"rtmp-live", {"Pause"}, true},
        Layout{"progressive", {"Pause", "Turn subtitles on", "Seek bar"}, true},
        Layout{"mp3", {"Pause", "Seek bar"}, false}),
    [](const auto& each) {
        std::string name = each.param.sample;
        std::ranges::replace(name, '-', '_');
        return name;
    });

TEST(AppFullScreen, EscapeLeavesTheMonitorThatF11FilledAndIsBackAfterwards)
{
    const Desktop desktop;
    const auto app = desktop.play("adaptive");
    const auto window = desktop.window();
    desktop.waitForMovingPicture();

    for (const auto& [key, size, name] : {std::tuple{"F11", VirtualScreen::DEFAULT_SIZE, "app-filling-the-monitor"},
             std::tuple{"Escape", WINDOW_SIZE, "app-back-in-its-window"}}) {
        window.hitKey(key);
        window.waitFor([&](const Screenshot& shot) { return shot.size() == size; });
        desktop.waitForMovingPicture();
        window.screenshot().save(name);
    }

    window.hitKey("Escape");
    EXPECT_EQ(app->waitForExit(), 0);
}

} // namespace
