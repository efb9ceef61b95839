/*
 * Plays files from a local origin in a viewer process and checks what it shows, sounds and
 * reports. Each test sends text commands and reads the viewer's events with storyUntil, which
 * continues from where the last call stopped, so commands and reads must keep their order. Picture
 * numbers, sound level and lag are then measured from the window and the sound server.
 */
#include "end_to_end/fixtures/MediaViewer.h"
#include "support/Origin.h"

#include <gmock/gmock.h>

#include <csignal>

using namespace support;
using testing::ElementsAre;

namespace {

class Progressive : public testing::Test {
protected:
    std::string media(const std::string& file) const { return origin.url("/media/" + file); }

    // Made anew for each test, and outlives the viewer, which is local to the test body.
    Origin origin;
};

TEST_F(Progressive, AFilePlaysSeeksPausesAndEndsInAWindow)
{
    // The pause is tied to the event inside the viewer, so no picture passes before it; a command
    // sent from here would come too late to keep picture 0.
    MediaViewer viewer({media("programme-2500.mp4"), "--do", "on Buffer.Full: pause"});
    EXPECT_THAT(
        viewer.storyUntil("Buffer.Full"), ElementsAre("Connect.Success", "Play.Start", "onMetaData", "Buffer.Full"));
    // The test card's left bar is pure red, and stays so only under the right colour matrix.
    viewer.window().waitFor([](const Screenshot& shot) {
        // The colour is 0xRRGGBB: 0xFE0000 passes, while 0xF00000 or 0xFE0A00 does not.
        const auto pixel = shot.pixel(20, 700);
        return pixel >> 16 > 0xF8 && (pixel >> 8 & 0xFF) < 6 && (pixel & 0xFF) < 6;
    });
    EXPECT_EQ(viewer.frameNumber(), 0);
    EXPECT_LT(viewer.sound().listen().level, 0.001);

    viewer.send("seek 31.5");
    EXPECT_THAT(viewer.storyUntil("Seek.Complete"), ElementsAre("Seek.Notify", "Buffer.Flush", "Seek.Complete"));
    // Waits until the picture has left number 0. At 25 pictures a second 31.5 s is 787.5, hence
    // number 787.
    ASSERT_TRUE(viewer.reachesFrame(1));
    EXPECT_EQ(viewer.frameNumber(), 787);
    viewer.window().screenshot().save("progressive-paused-seek");

    viewer.window().resize({800, 450});
    viewer.window().waitFor([](const Screenshot& shot) { return shot.size().width == 800; });
    // A paused picture has to be drawn again at the new size without moving on.
    EXPECT_TRUE(eventually([&] { return viewer.frameNumber() == 787; }));

    viewer.send("resume");
    EXPECT_THAT(viewer.storyUntil("Buffer.Full"), ElementsAre("Buffer.Full"));
    EXPECT_TRUE(viewer.sound().playsProgramme());
    viewer.send("volume 0.5");
    EXPECT_TRUE(viewer.sound().playsProgramme(0.5));

    viewer.send("seek 59.3");
    EXPECT_THAT(viewer.storyUntil("Play.Stop"), ElementsAre("Seek.Notify", "Buffer.Full", "Buffer.Flush", "Play.Stop"));
    // Sixty seconds hold 1500 pictures, numbered from 0, so the last one is 1499 and stays in view
    // after the stop.
    EXPECT_TRUE(viewer.reachesFrame(1499));
    EXPECT_TRUE(viewer.sound().fallsSilent());

    viewer.send("close");
    // The window is now 450 high, so the point near the bottom is 440 and no longer 700.
    viewer.window().waitFor([](const Screenshot& shot) { return shot.pixel(20, 440) == 0; });
    viewer.process().closeInput();
    EXPECT_EQ(viewer.process().waitForExit(), 0);
}

TEST_F(Progressive, PictureAndSoundStayTogether)
{
    MediaViewer viewer({media("sync-2500.mp4")});
    // Waits for the next Buffer.Full, so each call needs a step before it that fills the buffer
    // again. The 40 ms allowed are one picture at 25 a second.
    const auto expectInStep = [&](const char* when) {
        viewer.storyUntil("Buffer.Full");
        const double lagMs = viewer.pictureLagMs();
        RecordProperty(when, std::to_string(lagMs));
        EXPECT_NEAR(lagMs, 0, 40) << when;
    };
    expectInStep("atStart");
    viewer.send("seek 20.7");
    expectInStep("afterSeek");
    viewer.send("pause");
    viewer.send("resume");
    expectInStep("afterResume");
    viewer.send("reset " + media("sync-400.flv"));
    expectInStep("afterReset");
}

TEST_F(Progressive, PlaybackOutlivesTheSoundServer)
{
    MediaViewer viewer({media("programme-400.mp4")});
    viewer.storyUntil("Buffer.Full");
    ASSERT_TRUE(viewer.sound().playsProgramme());

    // A stopped server keeps its connection open but takes no sound, so the pictures must not
    // depend on its progress.
    viewer.sound().process().signal(SIGSTOP);
    EXPECT_TRUE(viewer.reachesFrame(viewer.frameNumber() + 30));
    viewer.sound().process().signal(SIGCONT);
    EXPECT_TRUE(viewer.sound().playsProgramme());

    // Now the connection is lost for good, and the programme must still reach its end and the
    // viewer exit normally.
    viewer.sound().process().signal(SIGKILL);
    viewer.send("seek 59.5");
    EXPECT_THAT(viewer.storyUntil("Play.Stop"), ElementsAre("Seek.Notify", "Buffer.Full", "Buffer.Flush", "Play.Stop"));
    viewer.process().closeInput();
    EXPECT_EQ(viewer.process().waitForExit(), 0);
}

TEST_F(Progressive, AnMp3SoundsPausesSeeksAndEnds)
{
    MediaViewer viewer({media("programme.mp3")});
    EXPECT_THAT(viewer.storyUntil("complete"), ElementsAre("open", "complete"));
    EXPECT_TRUE(viewer.sound().playsProgramme());
    viewer.send("pause");
    EXPECT_TRUE(viewer.sound().fallsSilent());
    viewer.send("resume");
    EXPECT_TRUE(viewer.sound().playsProgramme());
    viewer.send("seek 59.5");
    // "complete" came while the sound was still to be played, so it is this event that marks the
    // end.
    EXPECT_THAT(viewer.storyUntil("soundComplete"), ElementsAre("soundComplete"));
    EXPECT_NEAR(viewer.timeS(), 60, 0.1);
}

} // namespace
