#include "support/Desktop.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;

namespace {

/// The size that the window comes up with.
constexpr PixelSize WINDOW_SIZE{1280, 720};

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
