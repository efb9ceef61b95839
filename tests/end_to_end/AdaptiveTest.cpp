#include "end_to_end/fixtures/MediaViewer.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"
#include "support/Origin.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

using namespace support;
using testing::Contains;
using testing::ElementsAre;

namespace {

int numberIn(std::string_view line)
{
    return runtime::toInt32(runtime::parseLeadingInteger(line.substr(line.find(' '))));
}

/// Relays the origin's live channel with its fragments numbered from further on, as a source that has started
/// again may number them. A fragment that it has listed stays there under its number, as in a cache, until the
/// new numbering comes to it.
class RenumberingRelay {
public:
    RenumberingRelay(const Origin& origin, int ahead)
        : _ahead(ahead)
    {
        server.handle("/live/*", [&origin, this](const TestServer::Request& request) {
            auto target = request.target;
            if (const auto mark = target.find("Frag"); mark != std::string::npos)
                target = target.substr(0, mark + 4) + std::to_string(originNumber(numberIn(target.substr(mark))));
            auto body = origin.fetch(target);
            if (!body)
                return TestServer::Reply{.status = 404};
            if (target.ends_with(".abst"))
                announce(*body);
            return TestServer::Reply{.body = std::move(*body)};
        });
    }

    /// Right after the next bootstrap that lists a new fragment, so that the player's next request is for one
    /// that the earlier numbering has listed.
    void renumberAfterNextFragment(int ahead)
    {
        const std::scoped_lock lock(_mutex);
        _nextAhead = ahead;
    }

    TestServer server;

private:
    struct Numbering {
        int ahead;
        std::uint32_t last;
    };

    static int numberIn(std::string_view text) { return runtime::toInt32(runtime::parseNumber(text.substr(4))); }

    int originNumber(int number)
    {
        const std::scoped_lock lock(_mutex);
        const auto listed = static_cast<std::uint32_t>(number);
        const bool earlier = _earlier && listed > _lastListed && listed <= _earlier->last;
        return number - (earlier ? _earlier->ahead : _ahead);
    }

    void announce(std::string& bootstrap)
    {
        const std::scoped_lock lock(_mutex);
        const auto last = renumber(bootstrap, _ahead);
        if (_nextAhead && _lastListed != 0 && last > _lastListed) {
            _earlier = Numbering{_ahead, last};
            _ahead = *std::exchange(_nextAhead, std::nullopt);
            _lastListed = 0;
        } else {
            _lastListed = std::max(_lastListed, last);
        }
    }

    /// The origin's fragment run table has one entry of 16 bytes for each fragment, after 17 bytes of its own.
    /// Gives the number of the last fragment.
    static std::uint32_t renumber(std::string& bootstrap, int ahead)
    {
        const auto table = bootstrap.find("afrt");
        const auto count = readU32(bootstrap, table + 13);
        std::uint32_t last = 0;
        for (std::size_t entry = table + 17; entry < table + 17 + count * 16; entry += 16) {
            last = readU32(bootstrap, entry) + static_cast<std::uint32_t>(ahead);
            writeU32(bootstrap, entry, last);
        }
        return last;
    }

    static std::uint32_t readU32(const std::string& bytes, std::size_t at)
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        return value;
    }

    static void writeU32(std::string& bytes, std::size_t at, std::uint32_t value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }

    std::mutex _mutex;
    int _ahead;
    std::optional<int> _nextAhead;
    std::optional<Numbering> _earlier;
    /// By the present numbering; nothing before its first bootstrap.
    std::uint32_t _lastListed = 0;
};

class Adaptive : public testing::Test {
protected:
    /// Steps up as soon as it may, and straight down again.
    Command upAndDown(const std::string& clip) const
    {
        return {origin.url("/media/" + clip + "-hds/index.f4m"), "--do", "on switching: cap 0"};
    }

    Origin origin;
};

TEST_F(Adaptive, ARecordingPlaysSeeksPausesAndEndsInAWindow)
{
    MediaViewer viewer({origin.url("/media/programme-hds/index.f4m"), "--do", "on ready: cap 0"});
    EXPECT_THAT(viewer.storyUntil("playing"), ElementsAre("loading", "ready", "buffering", "playing"));
    EXPECT_TRUE(viewer.sound().playsProgramme());

    viewer.send("pause");
    viewer.send("seek 31.5");
    EXPECT_THAT(viewer.storyUntil("seeked"), ElementsAre("paused", "seeking", "seeked"));
    ASSERT_TRUE(viewer.reachesFrame(787));
    EXPECT_EQ(viewer.frameNumber(), 787);
    EXPECT_TRUE(viewer.sound().fallsSilent());
    viewer.window().screenshot().save("adaptive-paused-seek");

    viewer.send("resume");
    viewer.send("seek 59.3");
    EXPECT_THAT(viewer.storyUntil("ready"),
        ElementsAre("playing", "seeking", "buffering", "seeked", "playing", "complete", "ready"));
    EXPECT_TRUE(viewer.reachesFrame(1499));
}

TEST_F(Adaptive, SwitchesUpAndDownWithNoRepeatedOrMissingPicture)
{
    auto arguments = upAndDown("programme");
    arguments.insert(arguments.end(), {"--do", "frames"});
    MediaViewer viewer(arguments);
    auto story = viewer.storyUntil("switched 0");
    EXPECT_THAT(story, Contains(testing::MatchesRegex("switched [12]")));
    ASSERT_TRUE(viewer.reachesFrame(viewer.frameNumber() + 10));
    viewer.send("on paused: report");
    viewer.send("pause");
    std::ranges::copy(viewer.storyUntil("paused"), std::back_inserter(story));
    const int dropped = numberIn(viewer.process().readLine().value());

    std::vector<int> frames;
    for (const auto& line : story) {
        if (line.starts_with("frame "))
            frames.push_back(numberIn(line));
    }
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(std::ranges::adjacent_find(frames, std::greater_equal()), frames.end());
    // A busy machine shows some pictures too late, and those are counted.
    EXPECT_LE(frames.back() + 1 - std::ssize(frames), dropped);
    RecordProperty("dropped", dropped);
}

TEST_F(Adaptive, PictureAndSoundStayTogether)
{
    MediaViewer viewer(upAndDown("sync"));
    const auto expectInStep = [&](const char* when) {
        const double lagMs = viewer.pictureLagMs();
        RecordProperty(when, std::to_string(lagMs));
        EXPECT_NEAR(lagMs, 0, 40) << when;
    };
    viewer.storyUntil("switched 0");
    expectInStep("afterSwitches");
    viewer.send("seek 40.7");
    viewer.storyUntil("playing");
    expectInStep("afterSeek");
}

TEST_F(Adaptive, ALiveStreamPlaysRewindsAndIsGivenUpWhenItsSourceStops)
{
    MediaViewer viewer({origin.url("/live/index.f4m")});
    viewer.storyUntil("playing");
    EXPECT_GT(viewer.timeS(), 560);
    EXPECT_TRUE(viewer.sound().playsProgramme());
    viewer.storyUntil("switched 2");
    viewer.window().screenshot().save("adaptive-live");

    viewer.send("seek 100");
    viewer.storyUntil("seeked");
    EXPECT_NEAR(viewer.timeS(), 100, 10);
    EXPECT_TRUE(viewer.sound().playsProgramme());

    origin.stopLive();
    viewer.send("seek 600");
    EXPECT_THAT(viewer.storyUntil("liveStall"), testing::Not(Contains("complete")));
    EXPECT_THAT(viewer.storyUntil("error"), testing::ElementsAre("error"));
}

TEST_F(Adaptive, ALiveStreamGoesOnWhenItsSourceNumbersItsFragmentsAnew)
{
    RenumberingRelay relay(origin, 150);
    MediaViewer viewer({relay.server.url("/live/index.f4m")});
    viewer.storyUntil("switched 2");

    // Two minutes' fragments fewer: the count would take that long to come back to where the player is.
    relay.renumberAfterNextFragment(90);
    std::this_thread::sleep_for(30s);
    viewer.send("pause");
    const auto story = viewer.storyUntil("paused");
    for (const auto* trouble : {"buffering", "liveStall", "error"})
        EXPECT_THAT(story, testing::Not(Contains(trouble)));
}

} // namespace
