#include "end_to_end/fixtures/MediaViewer.h"
#include "runtime/base/Number.h"
#include "support/Origin.h"

#include <gmock/gmock.h>

using namespace support;
using testing::Contains;
using testing::ElementsAre;

namespace {

int numberIn(std::string_view line)
{
    return runtime::toInt32(runtime::parseLeadingInteger(line.substr(line.find(' '))));
}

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

TEST_F(Adaptive, ALiveStreamPlaysRewindsAndStalls)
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
}

} // namespace
