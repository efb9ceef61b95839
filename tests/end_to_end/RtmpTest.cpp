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
