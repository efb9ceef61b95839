#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "support/Desktop.h"
#include "support/SmallDisk.h"
#include "support/TestServer.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>

namespace support {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using runtime::Value;

constexpr std::size_t MEGABYTE = 1 << 20;
constexpr std::uint32_t PANEL_GREY = 0x282828;
/// What a download leaves free on its disk.
constexpr std::uint64_t DISK_RESERVE = 256 * MEGABYTE;
constexpr auto LONG_FREEZE = 5s;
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
        return shot.boundsWhere({0, 0, MENU_BUTTON_X, 40}, isWhite).right() > MENU_BUTTON_X - 100;
    });
    const auto shown = Clock::now();
    shot.save("outsized-title");
    // It takes a fifth of a second. Laying out the whole title took half a minute, during which the app heard
    // nothing, so the limits are loose enough for a busy machine.
    EXPECT_LT(shown - asked, LONG_FREEZE);
    EXPECT_LT(peakResidentBytes(app->id()), 150 * MEGABYTE);

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(LONG_FREEZE), 0);
}

TEST(OutsizedInput, AHugeDownloadStopsAtTheDisksReserveWithADownloadError)
{
    const SmallDisk disk(DISK_RESERVE + 8 * MEGABYTE);
    VantorHost host({.environment = {{"TMPDIR", disk.folder()}}});
    TestServer cdn;
    std::ifstream file(host.origin().mediaFolder() + "/programme-2500.mp4");
    cdn.serve("/film.mp4", {.body = std::string(std::istreambuf_iterator(file), {}), .paddedTo = 3ULL << 30});
    const auto item = Value::record({{"href", cdn.trustedUrl("/film.mp4")}, {"kind", "programme"}});
    host.call("setPlaylistObject",
        Value::record({{"playlist", Value::record({{"items", Value::list({item})}})},
            {"options", Value::record({{"autoPlay", true}})}}));

    // The player lets go of the file as it fails over, so where the download stopped is seen in the runtime's
    // own tests; here, that it is reported as any broken download.
    host.waitFor("error", [](const Value& error) { return error["code"] == Value(3001); });
    EXPECT_GE(disk.freeBytes(), DISK_RESERVE);

    // As after any broken download, the other suppliers are tried, and then the error panel shows.
    host.waitFor("error", [](const Value& error) { return error["code"] == Value(3024); });
    host.window()
        .waitFor([](const Screenshot& shot) { return shot.pixel(320, 180) == PANEL_GREY; })
        .save("outsized-download");
    host.load("rtmp", {{"autoPlay", true}});
    host.waitFor("playing");
}

} // namespace
} // namespace support
