#include "support/Desktop.h"
#include "support/Query.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace runtime;
using namespace support;

namespace {

constexpr std::uint32_t PINK = 0xF54897;
constexpr std::uint32_t WHITE = 0xFFFFFF;

struct Display {
    PixelSize size;
    /// The DPI multiplier.
    int scale;

    std::string name() const
    {
        return std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + std::to_string(132 * scale);
    }
};

/// The app counts as full screen, so its panel floats above the bottom of the picture.
struct AppControls : testing::TestWithParam<Display> {
    /// A place in the panel, in design units from its top left corner or, when x is negative, its top right.
    Point inPanel(double x, double y) const
    {
        const double margin = display.size.width / 64.0 * display.scale;
        const double width = std::min(display.size.width - 2 * margin, 1024.0 * display.scale);
        const double edge = (display.size.width + (x < 0 ? width : -width)) / 2;
        return {
            std::floor(edge + x * display.scale), std::floor(display.size.height - margin + (y - 88) * display.scale)};
    }

    Screenshot waitForColour(Point point, std::uint32_t colour) const
    {
        return window.waitFor([&](const Screenshot& shot) {
            return shot.size() == display.size && shot.pixel(point.x, point.y) == colour;
        });
    }

    /// With the pointer stirring over that place between screenshots, as a hand on the mouse does. The app takes
    /// itself for idle 5 s after the last click, whether the pointer rests on the panel or not, and hides the panel.
    Screenshot waitWhileHovering(Point place, const std::function<bool(const Screenshot&)>& condition) const
    {
        double wobble = 0;
        return window.waitFor([&](const Screenshot& shot) {
            window.moveTo({place.x + (wobble = 1 - wobble), place.y});
            return shot.size() == display.size && condition(shot);
        });
    }

    std::string actions() const
    {
        std::string all;
        for (const auto& target : desktop.requests("control_id=")) {
            if (auto query = queryOf(target); query["action_type"] == "click")
                all += query["control_id"] + " ";
        }
        return all;
    }

    const Display display = GetParam();
    const Desktop desktop{{{"QT_FONT_DPI", std::to_string(132 * display.scale)}, {"QT_ENABLE_HIGHDPI_SCALING", "0"}}};
    const std::unique_ptr<ChildProcess> app = desktop.play("long-600");
    const ScreenWindow window = desktop.window();
};

TEST_P(AppControls, PauseSeekShowSubtitlesAndPlay)
{
    const Point play = inPanel(22, 66);
    const Point pauseBar = inPanel(18, 66);
    const Point subtitles = inPanel(-22, 66);
    const double trackWidth = inPanel(-16, 22).x - inPanel(16, 22).x;
    const auto onTrack = [&](double seconds) {
        const Point start = inPanel(16, 22);
        return Point{std::ceil(start.x + trackWidth * seconds / 600), start.y};
    };

    window.resize(display.size);
    waitWhileHovering(play, [&](const Screenshot& shot) {
        return shot.pixel(pauseBar.x, pauseBar.y) == WHITE && shot.pixel(inPanel(2, 46).x, inPanel(2, 46).y) == PINK;
    });
    window.click(play);
    // Well inside a subtitle, since a pixel of the track is nearly a second.
    window.click(onTrack(37));
    waitForColour(onTrack(25), PINK);

    window.click(subtitles);
    window.moveTo(inPanel(100, 66));
    waitForColour(inPanel(-22, 84), PINK);
    const auto paused = window.waitFor([&](const Screenshot& shot) {
        const Point above = inPanel(0, -1);
        const Rectangle strip{above.x, above.y - 30, trackWidth, 30};
        return !shot.inkBounds(strip, shot.pixel(above.x, above.y)).empty();
    });
    paused.save("app-controls-" + display.name());

    window.click(play);
    // The played part comes out from under the thumb. That takes some 3 s of play, close to the 5 s that the app stays
    // active after a click.
    const Point behindThumb{onTrack(37).x - 3 * display.scale, onTrack(37).y};
    waitWhileHovering(play, [&](const Screenshot& shot) { return shot.pixel(behindThumb.x, behindThumb.y) == PINK; });
    EXPECT_TRUE(eventually([&] { return actions() == "pause seek_bar subtitles_on play "; })) << actions();
}

INSTANTIATE_TEST_SUITE_P(, AppControls,
    testing::Values(Display{{800, 450}, 1}, Display{{1280, 720}, 1}, Display{{800, 450}, 2}, Display{{1280, 720}, 2}),
    [](const auto& each) { return each.param.name(); });

} // namespace
