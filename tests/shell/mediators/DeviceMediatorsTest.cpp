/*
 * Drives the mediators that stand between the device and the player. Reports from the device and
 * events from the player go in; commands to the player come out in the story, calls to the device
 * in the native record, and the rest shows in the state of the stage and the application. The
 * clock is moved by hand, so delays are checked to the millisecond. Lifecycle builds on AudioFocus
 * because its mediator takes the focus mediator as a part.
 */
#include "shell/fixtures/BridgedDevice.h"
#include "shell/mediators/AudioFocusMediator.h"
#include "shell/mediators/AudioRemoteMediator.h"
#include "shell/mediators/NativeApplicationMediator.h"
#include "shell/mediators/StageMediator.h"

namespace shell {
namespace {

using namespace runtime;
using namespace testing;
using runtime::Value;

const std::string NOTIFICATION = R"(displayNotificationBar("Ordwyn Media Player", "News"))";
const std::string HIDE_BAR = "hideSystemNavigationBar()";

struct AudioFocus : BridgedDevice {
    std::shared_ptr<AudioFocusMediator> focus = make<AudioFocusMediator>(device, bridge, stage.stage());
};

TEST_F(AudioFocus, DucksPausesResumesAndExits)
{
    send("playing");
    // A report with the level "warning" is no order: the story begins with the ducking, not with
    // an exit.
    report("AUDIOFOCUS_LOSS", "warning");
    report("AUDIOFOCUS_DUCK");
    report("AUDIOFOCUS_GAIN");
    report("AUDIOFOCUS_LOSS_TRANSIENT");
    // The player's own report of the pause just asked for must not pass for the user's, or the
    // gain would no longer resume.
    send("pause");
    report("AUDIOFOCUS_GAIN");
    report("AUDIOFOCUS_LOSS");
    EXPECT_THAT(story.lines(), ElementsAre("volume 0.1", "volume 0.7", "pause", "play", "exit"));
}

TEST_F(AudioFocus, ResumesOnlyWhatItPaused)
{
    // After each of these nothing plays, so the loss has nothing to pause and the gain nothing to
    // resume.
    for (const auto ending : {"pause", "playlistEnded", "playlistLoaded"}) {
        send("playing");
        send(ending);
        report("AUDIOFOCUS_LOSS_TRANSIENT");
        report("AUDIOFOCUS_GAIN");
        EXPECT_THAT(story.take(), IsEmpty()) << ending;
    }
}

struct AudioRemote : BridgedDevice {
    std::shared_ptr<AudioRemoteMediator> remote = make<AudioRemoteMediator>(device, bridge);
};

TEST_F(AudioRemote, ShowsAnAudioProgramme)
{
    load("radioProgramme");
    for (const auto event : {"waiting", "playing", "pause"})
        send(event);
    EXPECT_THAT(native.calls(),
        ElementsAre("initRemoteControlPlaybackControls(true)", R"(setRemoteControlMetaData("Buffering.....", ""))",
            "requestAudioFocus()", R"(setRemoteControlPlaybackState("playing"))",
            R"(setRemoteControlMetaData("News", ""))", R"(setRemoteControlPlaybackState("paused"))"));
}

TEST_F(AudioRemote, ShowsNeitherVideoNorAnEmptyPlaylistNorAnythingOnAnOldDevice)
{
    const auto play = [&] {
        for (const auto event : {"waiting", "playing", "pause"})
            send(event);
        return native.takeCalls();
    };
    load("programme");
    EXPECT_THAT(play(), ElementsAre("requestAudioFocus()"));
    send("playlistLoaded", Value::record({{"playlist", Value::record()}}));
    EXPECT_THAT(play(), ElementsAre("requestAudioFocus()"));
    // The answer changes after the mediator was made and still takes effect, so the number is not
    // fixed at construction.
    native.answer("GetOsNumber", 13);
    load("audio");
    EXPECT_THAT(play(), ElementsAre("requestAudioFocus()"));
}

TEST_F(AudioRemote, ActsOnReleasedKeys)
{
    // Only the last of these acts, by playing. A key going down, the next key, and stop while
    // nothing plays are passed over.
    for (const auto key : {"PLAYPAUSE_DOWN", "NEXT_UP", "STOP_UP", "PLAYPAUSE_UP"})
        report(std::string("REMOTE_CONTROL_") + key);
    send("playing");
    report("REMOTE_CONTROL_STOP_UP");
    // Whether the key plays or pauses follows the player's events, not the commands sent: no
    // "pause" event has come back, so it pauses again. The same report as an "error" does nothing.
    report("REMOTE_CONTROL_PLAYPAUSE_UP");
    report("REMOTE_CONTROL_PLAYPAUSE_UP", "error");

    EXPECT_THAT(story.lines(), ElementsAre("play", "pause", "pause"));
    EXPECT_THAT(statistics(),
        ElementsAre("vantorair.lockscreen.page play click", "vantorair.lockscreen.page pause click",
            "vantorair.lockscreen.page pause click"));
}

struct Lifecycle : AudioFocus {
    Lifecycle() { start(); }

    // Can be called again to make a new mediator after the device's answers have changed. The
    // calls made while starting up are dropped.
    void start()
    {
        mediator = make<NativeApplicationMediator>(stage.stage(), application, bridge, device, focus);
        application->setActive(true);
        native.takeCalls();
    }

    /// The calls to the device during that time.
    std::vector<std::string> after(Milliseconds span)
    {
        native.takeCalls();
        clock.advance(span);
        return native.takeCalls();
    }

    std::shared_ptr<NativeApplicationMediator> mediator;
};

TEST_F(Lifecycle, OnlyPlayingAudioOutlastsTheBackKeyAndTheBackground)
{
    // The "then" separates the back key from the background, so the lists tell which of the two
    // led to an exit. With nothing loaded only the key does, with video or paused audio both do,
    // and with playing audio neither.
    const auto exits = [&] {
        stage.hitKey(KeyCode::PAGE_UP);
        stage.hitKey(KeyCode::BACK);
        story.add("then");
        application->setActive(false);
        application->setActive(true);
        return story.take();
    };
    EXPECT_THAT(exits(), ElementsAre("exit", "then"));
    load("programme");
    send("playing");
    EXPECT_THAT(exits(), ElementsAre("exit", "then", "exit"));
    load("audio");
    EXPECT_THAT(exits(), ElementsAre("then"));
    send("pause");
    EXPECT_THAT(exits(), ElementsAre("exit", "then", "exit"));
}

TEST_F(Lifecycle, AudioShowsInTheNotificationBarAndVideoKeepsTheScreenAwake)
{
    EXPECT_EQ(application->idleMode(), IdleMode::KeepAwake);
    load("audio");
    send("playing");
    // The repeated event must not request the audio focus again; the list below holds one request
    // for both.
    send("playing");
    EXPECT_EQ(application->idleMode(), IdleMode::Normal);
    application->setActive(false);
    application->setActive(true);
    EXPECT_EQ(application->idleMode(), IdleMode::Normal);
    EXPECT_THAT(native.takeCalls(), ElementsAre("requestAudioFocus()", NOTIFICATION, NOTIFICATION));

    load("programme");
    send("playing");
    EXPECT_EQ(application->idleMode(), IdleMode::KeepAwake);
    EXPECT_THAT(native.takeCalls(), ElementsAre("removeNotificationBar()", "requestAudioFocus()"));
}

TEST_F(Lifecycle, LeavesNoNotificationBehindWhenTheBackgroundEndsTheApp)
{
    // Releases the mediator while the exit event is still under way. It must still give up its
    // listener, notification and audio focus, and the minute afterwards checks that no delay of
    // its own is left to call the device.
    stage->addEventListener(bridge::NativeKeyEvent::BACK_OR_EXIT, story.listener([&] { release(mediator); }));
    load("audio");
    send("waiting");
    report("SYSTEM_NAVIGATION_BAR_SHOWN");
    native.takeCalls();
    application->setActive(false);

    EXPECT_THAT(native.calls(),
        ElementsAre("setWindowFocusListener(false)", "removeNotificationBar()", "relinquishAudioFocus()"));
    EXPECT_THAT(after(1min), IsEmpty());
    EXPECT_THAT(story.lines(), ElementsAre("exit"));
}

TEST_F(Lifecycle, GivesUpWaitingForMediaOnlyInTheBackground)
{
    load("audio");
    send("waiting");
    send("playing");
    application->setActive(false);
    clock.advance(1min);

    application->setActive(true);
    send("waiting");
    clock.advance(70s);
    send("waiting");
    // The exit comes 20s after this, which is 90s after the first "waiting"; the 70s in the
    // foreground bring none. In the first half "playing" had ended the wait, so a whole minute in
    // the background passed without an exit.
    application->setActive(false);
    clock.advance(19s);
    EXPECT_THAT(story.lines(), IsEmpty());
    clock.advance(1s);
    EXPECT_THAT(story.lines(), ElementsAre("exit"));
}

TEST_F(Lifecycle, HidesTheNavigationBarOnceTheControlsAreGoneAndTheWindowHasTheFocus)
{
    load("programme");
    clock.advance(400ms);
    // The second load restarts the delay of 500ms, so the bar goes 900ms after the first load, not
    // 500ms.
    load("programme");
    EXPECT_THAT(after(499ms), IsEmpty());
    EXPECT_THAT(after(1ms), ElementsAre(HIDE_BAR));

    for (const bool active : {true, false, true})
        send("uiactive", active);
    EXPECT_THAT(after(1s), IsEmpty());

    report("WINDOW_FOCUS_LOSS");
    send("uiactive", false);
    EXPECT_THAT(after(1s), IsEmpty());
    // The hiding that could not happen without the focus is made up for 500ms after its return.
    report("WINDOW_FOCUS_GAIN");
    EXPECT_THAT(after(500ms), ElementsAre(HIDE_BAR));
}

TEST_F(Lifecycle, TheNavigationBarStaysAfterACriticalErrorAndOnAmazonDevices)
{
    const auto controlsGo = [&] {
        send("uiactive", true);
        send("uiactive", false);
        return after(1s);
    };
    load("programme");
    native.takeCalls();
    fail("error");
    // Only the critical error brings the bar back, and hiding is then off until the player plays
    // again.
    fail("critical");
    EXPECT_THAT(native.calls(), ElementsAre("showSystemNavigationBar()"));
    EXPECT_THAT(controlsGo(), IsEmpty());
    send("playing");
    EXPECT_THAT(controlsGo(), ElementsAre(HIDE_BAR));

    native.answer("GetManufacturerName", "Amazon");
    start();
    load("programme");
    EXPECT_THAT(controlsGo(), IsEmpty());
}

TEST_F(Lifecycle, TheReturnOfTheNavigationBarWakesThePlayerOnceItPlays)
{
    const auto stageMediator = make<StageMediator>(stage.stage(), bridge, true);
    // Answers the move as a player would, by showing its controls. One "move" and an idle clock at
    // the end show that the waking does not go on.
    stage->addEventListener(PointerEvent::MOVE, story.listener([&] {
        story.add("move");
        send("uiactive", true);
    }));
    report("SYSTEM_NAVIGATION_BAR_SHOWN");
    stage.moveTo({5, 5});
    clock.advance(1s);
    EXPECT_THAT(story.lines(), IsEmpty());

    send("playing");
    clock.advance(1s);
    EXPECT_THAT(story.lines(), ElementsAre("move"));
    EXPECT_TRUE(clock.idle());
}

TEST_F(Lifecycle, CastingOpensTheDialogAndPauses)
{
    send("ChromecastAndroidPlugin.CAST", 12.5);
    send("ChromecastAndroidPlugin.CAST");
    EXPECT_THAT(native.calls(), ElementsAre("showCastDialog(12.5)", "showCastDialog(0)"));
    EXPECT_THAT(story.lines(), ElementsAre("pause", "pause"));
}

struct SharedStage : BridgedDevice {
    std::shared_ptr<StageMediator> mediator = make<StageMediator>(stage.stage(), bridge, true);
};

TEST_F(SharedStage, VideoIsLandscapeAndFullScreenAndAudioOnlyWhereTheDeviceDoesNotTurn)
{
    const auto play = [&](std::string_view kind) {
        load(kind);
        send("playing");
        return std::pair(stage->aspectRatio(), stage->displayState());
    };
    EXPECT_THAT(play("programme"), Pair(AspectRatio::Landscape, DisplayState::FullScreenInteractive));
    EXPECT_THAT(play("audio"), Pair(AspectRatio::Any, DisplayState::Normal));
    // With false, for a device that does not turn, audio is locked to landscape and shown full
    // screen just as video is.
    mediator = make<StageMediator>(stage.stage(), bridge, false);
    EXPECT_THAT(play("audio"), Pair(AspectRatio::Landscape, DisplayState::FullScreenInteractive));
    EXPECT_FALSE(stage->autoOrients());
}

TEST_F(SharedStage, ADeviceThatIsUpsideDownIsLockedOnlyOnceItIsTurnedBack)
{
    stage->noteDeviceOrientation(Orientation::UpsideDown);
    load("programme");
    // Turned only halfway, the device leaves the stage upside down and unlocked; the lock to
    // landscape waits for Default.
    stage->noteDeviceOrientation(Orientation::RotatedLeft);
    EXPECT_EQ(stage->aspectRatio(), AspectRatio::Any);
    EXPECT_EQ(stage->orientation(), Orientation::UpsideDown);
    stage->noteDeviceOrientation(Orientation::Default);
    EXPECT_EQ(stage->aspectRatio(), AspectRatio::Landscape);
    stage->noteDeviceOrientation(Orientation::UpsideDown);
    stage->noteDeviceOrientation(Orientation::Default);
    EXPECT_EQ(stage->orientation(), Orientation::Default);
}

TEST_F(SharedStage, SignalsInactivityFiveSecondsAfterTheLastTouch)
{
    story.watch(*stage, {"uiEvent.ALL_INACTIVE"});
    stage.click(Point{5, 5});
    clock.advance(4s);
    // A finger held down stops the count: 10s pass without a signal, and the full 5s run from the
    // release.
    stage.press({5, 5});
    clock.advance(10s);
    stage.release({5, 5});
    clock.advance(4999ms);
    EXPECT_THAT(story.lines(), IsEmpty());
    clock.advance(1ms);
    EXPECT_THAT(story.take(), SizeIs(1));

    stage.click(Point{5, 5});
    // The player reports its controls gone, which drops the count that the click began.
    send("uiactive", false);
    clock.advance(10s);
    EXPECT_THAT(story.lines(), IsEmpty());
}

TEST_F(SharedStage, TellsThePlayerOfTheSoftKeyboard)
{
    stage->noteSoftKeyboardRect({0, 420, 1280, 300});
    // An empty rectangle means that the keyboard has gone.
    stage->noteSoftKeyboardRect({});
    EXPECT_THAT(story.lines(),
        ElementsAre("SoftKeyboardWrapperEvent.ACTIVATE {x: 0, y: 420, width: 1280, height: 300}",
            "SoftKeyboardWrapperEvent.DEACTIVATE"));
}

} // namespace
} // namespace shell
