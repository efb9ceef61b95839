#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "support/Desktop.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>

namespace support {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;

constexpr std::size_t MEGABYTE = 1 << 20;
/// Where the menu button begins in the app's window.
constexpr int MENU_BUTTON_X = 1236;

/// The most that the process has had in memory at once.
std::size_t peakResidentBytes(int processId)
{
    std::ifstream status("/proc/" + std::to_string(processId) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

bool isWhite(std::uint32_t pixel)
{
    return (pixel & 0xC0C0C0) == 0xC0C0C0;
}

/// The box around the pixels of the area whose colour passes.
runtime::Rectangle boundsWhere(
    const std::function<bool(std::uint32_t)>& passes, const Screenshot& shot, const runtime::Rectangle& area)
{
    runtime::Rectangle box;
    for (int y = static_cast<int>(area.y); y < area.bottom(); ++y) {
        for (int x = static_cast<int>(area.x); x < area.right(); ++x) {
            if (passes(shot.pixel(x, y)))
                box = box.united({static_cast<double>(x), static_cast<double>(y), 1, 1});
        }
    }
    return box;
}

std::string fetch(const std::string& url)
{
    return ChildProcess::run({"curl", "--silent", "--fail", "--noproxy", "*", url});
}

TEST(OutsizedInput, AHugeTitleShowsCutAtOnceAndCostsLittleMemory)
{
    Desktop desktop;
    TestServer server;
    std::string title = "A title that goes on";
    while (title.size() < 15 * MEGABYTE)
        title += " and on";
    auto playlist = fetch(desktop.origin().playlistUrl("mp3"));
    const auto start = playlist.find("<title>") + 7;
    playlist.replace(start, playlist.find("</title>") - start, title);
    server.serve("/huge.xml", {.body = playlist});

    const auto app = desktop.start(
        "ordwyn-player://play/?playlistUrl=" + runtime::encodeUriComponent(server.trustedUrl("/huge.xml")));
    ASSERT_TRUE(eventually([&] { return !server.requests().empty(); }));
    const auto asked = Clock::now();
    // The title is white, and runs up to the menu button, which is white too.
    const auto shot = desktop.window().waitFor([](const Screenshot& shot) {
        return boundsWhere(isWhite, shot, {0, 0, MENU_BUTTON_X, 40}).right() > MENU_BUTTON_X - 100;
    });
    const auto shown = Clock::now();
    shot.save("outsized-title");
    EXPECT_LT(shown - asked, 1s);
    EXPECT_LT(peakResidentBytes(app->id()), 150 * MEGABYTE);
    std::cout << "shown after " << std::chrono::duration_cast<std::chrono::milliseconds>(shown - asked).count()
              << " ms, peak " << peakResidentBytes(app->id()) / MEGABYTE << " MB\n";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(2s), 0);
}

} // namespace
} // namespace support
