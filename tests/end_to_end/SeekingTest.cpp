#include "runtime/base/Text.h"
#include "runtime/data/Files.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

#include <sstream>
#include <thread>

namespace support {
namespace {

using runtime::Point;
using runtime::Value;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::uint32_t PINK = 0xF54897;
constexpr std::uint32_t WHITE = 0xFFFFFF;
/// At 640x360 the track runs from x 16 to 624.
constexpr int TRACK_Y = 294;
constexpr int CHAPTERS_Y = 255;
constexpr int KEYS_Y = 216;

constexpr std::string_view MARKERS = R"({"name": "Vantor.markers", "data": [
    {"type": "chapter", "start": 0, "text": "Build-up"},
    {"type": "chapter", "start": 900, "text": "First half", "description": "The first half, from the kick-off"},
    {"type": "chapter", "start": 2250, "text": "Half-time analysis"},
    {"type": "chapter", "start": 2700, "text": "Second half"},
    {"type": "key", "id": "goal", "start": 1800, "end": 1803, "text": "Goal! 1-0"},
    {"type": "key", "start": 3150, "text": "Penalty"}]})";

double timeOf(const Value& update)
{
    return update["currentTime"].toNumber();
}

/// The heaps that the allocator has made for single threads, as lines of the process's mappings. Each is a reservation
/// of 64 MB that starts at a multiple of its size, and whose part in use may be written.
std::vector<std::string> threadHeaps(int processId)
{
    constexpr std::uint64_t HEAP_BYTES = std::uint64_t{64} << 20;
    struct Mapping {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        std::string access;
        bool anonymous = false;
        std::string line;
    };
    std::vector<Mapping> mappings;
    std::istringstream lines(runtime::readFile("/proc/" + std::to_string(processId) + "/maps").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        Mapping mapping{.line = line};
        std::string range, offset, device, inode, path;
        std::istringstream(line) >> range >> mapping.access >> offset >> device >> inode >> path;
        const auto bounds = runtime::split(range, "-");
        mapping.from = std::stoull(bounds.front(), nullptr, 16);
        mapping.to = std::stoull(bounds.back(), nullptr, 16);
        mapping.anonymous = path.empty();
        mappings.push_back(mapping);
    }
    std::vector<std::string> heaps;
    for (std::size_t index = 0; index < mappings.size(); ++index) {
        const auto& used = mappings[index];
        if (!used.anonymous || used.access != "rw-p" || used.from % HEAP_BYTES != 0)
            continue;
        auto end = used.to;
        if (index + 1 < mappings.size()) {
            const auto& rest = mappings[index + 1];
            if (rest.anonymous && rest.access == "---p" && rest.from == used.to)
                end = rest.to;
        }
        if (end - used.from == HEAP_BYTES)
            heaps.push_back(used.line);
    }
    return heaps;
}

struct Seeking : testing::Test {
    explicit Seeking(const HostSetup& setup = {})
        : host(setup)
    {
    }

    void play(std::string_view sample)
    {
        host.callJson("setUIOptions", R"({"colour": "#F54897", "controls": {"always": true, "timeout": 600000},
            "markers": {"reportProgress": true}})");
        host.load(sample, {{"autoPlay", true}});
        host.waitFor("playing");
        host.waitFor("timeupdate", [](const Value& update) { return timeOf(update) > 0; });
    }

    Screenshot waitForPixel(int x, int y, std::uint32_t colour)
    {
        return window.waitFor([=](const Screenshot& shot) { return shot.pixel(x, y) == colour; });
    }

    /// The first times after the next seek.
    Value timesAfterSeek()
    {
        host.waitFor("seeking");
        host.waitFor("seeked");
        return host.waitFor("timeupdate");
    }

    /// "ACTION SEEK_TIME" for each of the seek bar's usage beacons, once there are that many.
    std::vector<std::string> seekBeacons(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        while (host.requests("control_id=seek_bar").size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        std::vector<std::string> beacons;
        for (const auto& request : host.requests("control_id=seek_bar")) {
            const auto field = [&](const std::string& name) {
                return runtime::split(runtime::split(request.target, name + "=").back(), "&").front();
            };
            beacons.push_back(field("action_type") + " " + field("seek_time"));
        }
        return beacons;
    }

    VantorHost host;
    const ScreenWindow& window = host.window();
};

TEST_F(Seeking, AClickAndADragGiveOneSeekEach)
{
    play("long-600");
    waitForPixel(600, TRACK_Y, 0);
    window.moveTo({168, TRACK_Y});
    waitForPixel(168, TRACK_Y, WHITE).save("seek-hover");
    window.click({168, TRACK_Y});
    EXPECT_NEAR(timeOf(timesAfterSeek()), 150, 2);
    waitForPixel(160, TRACK_Y, PINK);

    window.press();
    for (const Point point : {Point{250, TRACK_Y}, {400, 340}, {472, 100}})
        window.moveTo(point);
    waitForPixel(469, TRACK_Y, WHITE).save("seek-drag");
    window.release();
    EXPECT_NEAR(timeOf(timesAfterSeek()), 450, 2);
    EXPECT_THAT(seekBeacons(2), ElementsAre("click 150.0", "drag 450.0"));
    EXPECT_THAT(host.heard({"seeking"}), ElementsAre("seeking", "seeking"));
}

// A thread with a heap of its own keeps what it has freed from the others: a seek's new workers then raised the peak.
TEST_F(Seeking, EveryThreadAllocatesFromTheOneHeap)
{
    play("long-600");
    waitForPixel(600, TRACK_Y, 0);
    window.click({168, TRACK_Y});
    host.waitFor("seeked");
    host.waitFor("timeupdate", [](const Value& update) { return timeOf(update) > 151; });
    EXPECT_THAT(threadHeaps(host.process().id()), IsEmpty());
}

TEST_F(Seeking, ThreeQuickPressesOfRightGiveOneSeek)
{
    play("long-600");
    host.call("pause");
    host.waitFor("pause");
    waitForPixel(600, TRACK_Y, 0);
    window.click({168, TRACK_Y});
    host.waitFor("seeked");

    window.xdotool({"key", "--delay", "0", "Right", "Right", "Right"});
    host.waitFor("seeked");
    EXPECT_THAT(seekBeacons(2), ElementsAre("click 150.0", "key_press 168.0"));
    EXPECT_THAT(host.heard({"seeking"}), ElementsAre("seeking", "seeking"));
    waitForPixel(178, TRACK_Y, PINK).save("seek-keys");
}

TEST_F(Seeking, ALiveWindowIsSoughtBackAndReturnsToLive)
{
    const auto behindLive = [](const Value& times) { return times["livePoint"].toNumber() - timeOf(times); };
    play("adaptive-live");
    waitForPixel(560, TRACK_Y, PINK);
    window.moveTo({320, TRACK_Y});
    waitForPixel(320, TRACK_Y, WHITE).save("seek-live");

    // The bar spans the last nine of the window's ten minutes.
    window.click({320, TRACK_Y});
    const auto rewound = timesAfterSeek();
    EXPECT_NEAR(behindLive(rewound), 270, 30);
    EXPECT_EQ(rewound["isSnappedToLive"], Value(false));
    waitForPixel(400, TRACK_Y, 0).save("seek-live-rewound");

    window.click({630, TRACK_Y});
    EXPECT_EQ(timesAfterSeek()["isSnappedToLive"], Value(true));
    waitForPixel(610, TRACK_Y, PINK).save("seek-live-again");
}

TEST_F(Seeking, MarkersShowTipsSeekAndAreReportedOnce)
{
    play("long-3600");
    host.callJson("setData", MARKERS);
    waitForPixel(320, KEYS_Y, WHITE).save("markers");

    window.moveTo({300, CHAPTERS_Y});
    waitForPixel(350, CHAPTERS_Y, WHITE).save("markers-chapter-tip");
    window.click({300, CHAPTERS_Y});
    EXPECT_NEAR(timeOf(timesAfterSeek()), 900, 2);

    window.moveTo({500, TRACK_Y});
    waitForPixel(500, TRACK_Y, WHITE).save("markers-time-tip");

    window.moveTo({320, KEYS_Y});
    waitForPixel(320, TRACK_Y, WHITE).save("markers-key-tip");
    window.click({320, KEYS_Y});
    EXPECT_EQ(host.waitFor("markerStart")["id"], "goal");
    EXPECT_EQ(host.waitFor("markerEnd")["id"], "goal");
    host.waitFor("timeupdate", [](const Value& update) { return timeOf(update) > 1804; });
    const auto ofTheGoal = [](const VantorHost::Event& event) {
        return event.type.starts_with("marker") && event.data["id"] == "goal";
    };
    EXPECT_EQ(std::ranges::count_if(host.events(), ofTheGoal), 2);
}

struct SeekingAtDoubleDensity : Seeking {
    SeekingAtDoubleDensity()
        : Seeking({.size = {1280, 720}, .dpi = 264})
    {
    }
};

TEST_F(SeekingAtDoubleDensity, TheBarsGrowByHalfInAPage)
{
    const int keysY = 505;
    const int trackY = 621;
    play("long-3600");
    host.callJson("setData", MARKERS);
    waitForPixel(640, keysY, WHITE);
    window.click({486, trackY});
    EXPECT_NEAR(timeOf(timesAfterSeek()), 1350, 2);
    window.moveTo({640, keysY});
    waitForPixel(640, trackY, WHITE).save("markers-264-dpi");
}

} // namespace
} // namespace support
