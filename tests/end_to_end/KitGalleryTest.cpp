/*
 * Runs the kit gallery program on a virtual screen at two DPI settings, and checks its drawing by
 * pixel positions and its click reports by the requests that a local test server receives.
 * Positions are written for scale 1 and multiplied by the scale, so one set of numbers serves both
 * runs. A test first calls settled, since earlier frames may still be fading in.
 */
#include "support/Paths.h"
#include "support/TestServer.h"
#include "support/VirtualScreen.h"

#include <gmock/gmock.h>

using namespace support;
using runtime::Rectangle;

namespace {

constexpr std::uint32_t PINK = 0xF54897;

/// The parameter is the DPI multiplier.
struct KitGallery : testing::TestWithParam<int> {
    Rectangle scaled(const Rectangle& box) const
    {
        // At scale 2 the pause bars' {136, 255, 12, 14} become {272, 510, 24, 28}.
        return {box.x * scale, box.y * scale, box.width * scale, box.height * scale};
    }

    /// Until the first frame is there and the last fade is over.
    Screenshot settled() const
    {
        return window.waitFor([this](const Screenshot& shot) {
            return shot.size().width == 720 * scale && shot.pixel(362 * scale, 292 * scale) == PINK;
        });
    }

    // The members below are built in this order: the program needs the DPI text, the server's
    // address and the screen, and the window needs the program.
    const int scale = GetParam();
    const std::string dpi = std::to_string(132 * scale);
    TestServer server;
    VirtualScreen screen;
    ChildProcess program{{buildFolder() + "/tests/kit-gallery", dpi, server.url("/usage?")}, screen.environment()};
    const ScreenWindow window = screen.window("Kit gallery");
};

TEST_P(KitGallery, ShowsSharpButtonsAndATurningSpinner)
{
    const auto shot = settled();
    shot.save("kit-" + dpi + "-dpi");

    EXPECT_EQ(shot.inkBounds(scaled({120, 240, 44, 44})), scaled({136, 255, 12, 14})) << "the pause bars";
    EXPECT_EQ(shot.inkBounds(scaled({212, 274, 44, 10})), scaled({214, 278, 40, 4})) << "a switch's bar";
    window.waitFor(
        [&](const Screenshot& later) { return later.changesSince(shot).contains({670.0 * scale, 180.0 * scale}); });
}

TEST_P(KitGallery, AClickOnAToggleReportsTheStateThatShowed)
{
    const std::string fixedPart = "/usage?name=vantor.player.page&ns_type=hidden&app_name=Pellmora&app_type=web"
                                  "&app_version=&mediaplayer_name=Pellmora&mediaplayer_type=video"
                                  "&mediaplayer_version=2.17.1-SNAPSHOT.1650605-VantorCommonLibrary";
    settled();

    // Waiting for each report before the next click fixes their order and lets the button change
    // state in between.
    for (const std::size_t clicks : {1, 2}) {
        window.click({142.0 * scale, 162.0 * scale});
        ASSERT_TRUE(eventually([&] { return server.targets().size() >= clicks; }));
    }

    EXPECT_THAT(server.targets(),
        testing::ElementsAre(
            fixedPart + "&control_id=play&action_type=click", fixedPart + "&control_id=pause&action_type=click"));
}

INSTANTIATE_TEST_SUITE_P(AtScale, KitGallery, testing::Values(1, 2));

} // namespace
