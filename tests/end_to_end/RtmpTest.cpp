#include "end_to_end/fixtures/MediaViewer.h"
#include "support/Origin.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

namespace {

class Rtmp : public testing::Test {
protected:
    std::string application(const std::string& name) const
    {
        return "rtmp://" + origin.address(Origin::Cdn::Primary) + '/' + name;
    }

    Origin origin;
};

TEST_F(Rtmp, ARecordingPlaysSeeksPausesAndEndsInAWindow)
{
    MediaViewer viewer({application("ondemand"), "mp4:programme-1500.mp4", "--do", "on Buffer.Full: pause"});
    EXPECT_THAT(viewer.storyUntil("Pause.Notify"),
        ElementsAre("Connect.Success", "Play.Start", "onMetaData", "Buffer.Full", "Pause.Notify"));

    viewer.send("seek 31.5");
    EXPECT_THAT(viewer.storyUntil("Seek.Complete"), ElementsAre("Seek.Notify", "Buffer.Flush", "Seek.Complete"));
    ASSERT_TRUE(viewer.reachesFrame(1));
    EXPECT_EQ(viewer.frameNumber(), 787);
    viewer.window().screenshot().save("rtmp-paused-seek");

    viewer.send("resume");
    EXPECT_THAT(viewer.storyUntil("Buffer.Full"), ElementsAre("Unpause.Notify", "Play.Start", "Buffer.Full"));
    EXPECT_TRUE(viewer.sound().playsProgramme());

    viewer.send("seek 59.3");
    EXPECT_THAT(viewer.storyUntil("Play.Stop"),
        ElementsAre("Seek.Notify", "Buffer.Full", "Play.Complete", "Buffer.Flush", "Play.Stop"));
    EXPECT_TRUE(viewer.reachesFrame(1499));
    EXPECT_TRUE(viewer.sound().fallsSilent());
    viewer.process().closeInput();
    EXPECT_EQ(viewer.process().waitForExit(), 0);
}

TEST_F(Rtmp, ALiveStreamPlaysInAWindowUntilItsPublisherLeaves)
{
    MediaViewer viewer({application("live"), "channel-800"});
    EXPECT_THAT(
        viewer.storyUntil("Buffer.Full"), ElementsAre("Connect.Success", "Play.Start", "onMetaData", "Buffer.Full"));
    EXPECT_NEAR(viewer.timeS(), 0, 0.1);
    EXPECT_TRUE(viewer.sound().playsProgramme());
    viewer.window().screenshot().save("rtmp-live");

    origin.stopLive();
    viewer.storyUntil("Play.Stop");
    EXPECT_TRUE(viewer.sound().fallsSilent());
}

TEST_F(Rtmp, TheFfmpegToolPlaysItsFileToTheEndThoughItIgnoresSeeks)
{
    const auto url = origin.mediaUrl("rtmp-ffmpeg");
    const auto slash = url.rfind('/');
    MediaViewer viewer({url.substr(0, slash), url.substr(slash + 1)});
    EXPECT_THAT(
        viewer.storyUntil("Buffer.Full"), ElementsAre("Connect.Success", "Play.Start", "onMetaData", "Buffer.Full"));
    EXPECT_TRUE(viewer.sound().playsProgramme());

    // It says nothing of a recording, so what it sends is taken as live, where a seek moves the time line alone.
    ASSERT_TRUE(viewer.reachesFrame(50));
    const int shownBefore = viewer.frameNumber();
    viewer.send("seek 20");
    EXPECT_THAT(viewer.storyUntil("Buffer.Full"), ElementsAre("Seek.Notify", "Buffer.Full"));
    EXPECT_NEAR(viewer.timeS(), 20, 0.1);
    EXPECT_TRUE(viewer.reachesFrame(shownBefore + 25));
    EXPECT_TRUE(viewer.sound().playsProgramme());

    // At the end it hangs up without a status, and what it has sent still plays out.
    viewer.storyUntil("Connect.Closed");
    EXPECT_TRUE(viewer.reachesFrame(1499));
    EXPECT_TRUE(viewer.sound().fallsSilent());
}

TEST_F(Rtmp, PictureAndSoundStayTogether)
{
    MediaViewer viewer({application("ondemand"), "mp4:sync-400.mp4"});
    const auto expectInStep = [&](const char* line, const char* when) {
        viewer.storyUntil(line);
        const double lagMs = viewer.pictureLagMs();
        RecordProperty(when, std::to_string(lagMs));
        EXPECT_NEAR(lagMs, 0, 40) << when;
    };
    expectInStep("Buffer.Full", "atStart");
    viewer.send("seek 20.7");
    expectInStep("Buffer.Full", "afterSeek");
    viewer.send("switch mp4:sync-1500.mp4");
    expectInStep("Play.TransitionComplete", "afterSwitch");
}

} // namespace
