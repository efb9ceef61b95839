/*
 * Runs the player on a desktop of the test's own and drives it from outside, by mouse, keys, media
 * commands and second launches, then judges it by screenshots, recorded program starts, sound and
 * D-Bus calls. Most steps wait until a screenshot or reading fits before the next input is sent,
 * so their order matters. Fixed pixels and exact colours stand for parts of the interface, so a
 * change of layout or palette has to be carried over to the constants and coordinates here.
 */
#include "runtime/base/Text.h"
#include "runtime/data/FileDescriptor.h"
#include "support/Desktop.h"
#include "support/LoopbackListener.h"
#include "support/Paths.h"
#include "support/RecordingProgram.h"
#include "support/SoundServer.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <future>

namespace support {
namespace {

using runtime::PixelSize;
using runtime::Point;
using namespace testing;

constexpr PixelSize LANDSCAPE{1280, 720};
constexpr PixelSize SMALL_LANDSCAPE{800, 450};
constexpr PixelSize PORTRAIT{450, 800};

constexpr std::uint32_t ITEM_COLOUR = 0x2E2E2E;
/// Behind the logos of the origin's apps.
constexpr std::uint32_t VIDEO_APP = 0xB0306A;
constexpr std::uint32_t RADIO_APP = 0x1F7A72;
constexpr std::uint32_t LIVE_APP = 0x35529E;
// Top row of the first app while the list is unscrolled. The next two follow 125 pixels apart, at
// 279 and 404.
constexpr int FIRST_APP_TOP = 154;

const std::string MP3_TITLE = "An MP3 by progressive download";

/// A session bus of the test's own, on which the calls to the notification and screen-saver services can be read.
struct SessionBus {
    EnvironmentChanges environment(EnvironmentChanges more = {}) const
    {
        more["DBUS_SESSION_BUS_ADDRESS"] = address;
        return more;
    }

    /// Empty while there is no player.
    std::string playerctl(Command arguments) const
    {
        arguments.insert(arguments.begin(), "playerctl");
        ChildProcess client(arguments, environment());
        client.waitForExit();
        return client.readLine().value_or("");
    }

    bool playerShows(std::string_view expected) const
    {
        return eventually([&] { return playerctl({"metadata", "--format", "{{status}}: {{title}}"}) == expected; });
    }

    // Members are initialised in this order, which matters: the folder's path goes into the
    // environment of the services, and the address is read from their output.
    TemporaryStorage home;
    ChildProcess services{{"dbus-run-session", "--", "/usr/bin/python3",
                              sourceFolder() + "/tests/end_to_end/fixtures/desktop_services.py"},
        // With no data folders, the bus finds none of this machine's own services to start.
        {{"XDG_DATA_DIRS", home.path()}, {"XDG_DATA_HOME", home.path()}, {"XDG_RUNTIME_DIR", home.path()}}};
    // Taking the address off the output here leaves the recorded service calls as the next lines
    // for the tests to read. If the script ends without a line, the constructor throws.
    std::string address = services.readLine().value();
};

/// Where that colour begins along the list's left edge; -1 when it is not there.
int topOf(const Screenshot& shot, std::uint32_t colour)
{
    for (int y = 0; y < shot.size().height; ++y) {
        if (shot.pixel(14, y) == colour)
            return y;
    }
    return -1;
}

Screenshot waitForSplash(const ScreenWindow& window, PixelSize size)
{
    return window.waitFor([&](const Screenshot& shot) {
        const runtime::Rectangle logo{12, FIRST_APP_TOP + 2, size.width / 3.0 - 12, 100};
        // The size comes first, since shots of the old size may still arrive after a resize. Black
        // 5 pixels from the right edge and the item colour at 20 show that the list fits the new
        // width. Ink in the logo's area, about 415 pixels wide at 1280 and 138 at 450, shows that
        // the logo itself has been drawn.
        return shot.size() == size && topOf(shot, VIDEO_APP) == FIRST_APP_TOP
            && shot.pixel(size.width - 5, 300) == 0x000000 && shot.pixel(size.width - 20, 300) == ITEM_COLOUR
            && !shot.inkBounds(logo, VIDEO_APP).empty();
    });
}

/// By the dots of its options button, which are white only once it has faded in.
bool showsMenuBar(const Screenshot& shot)
{
    // The button keeps its distance from the right edge: x is 1258 in a window 1280 wide and 428
    // in one of 450, where the tests click it.
    const int x = shot.size().width - 22;
    return shot.pixel(x, 22) == 0xFFFFFF && shot.pixel(x - 10, 22) != 0xFFFFFF;
}

bool isPainted(const Screenshot& dialog)
{
    return dialog.pixel(2, 2) != 0x000000;
}

/// Keeps moving the mouse until the screenshot satisfies the condition.
Screenshot stirUntil(const ScreenWindow& window, const std::function<bool(const Screenshot&)>& condition)
{
    int step = 0;
    return window.waitFor([&](const Screenshot& shot) {
        // The target changes with each shot, through x = 101 to 149 and then 100, because going to
        // the same spot again would be no motion. The shot being judged was taken before this
        // move.
        window.moveTo({100.0 + ++step % 50, 150});
        return condition(shot);
    });
}

TEST(SplashScreen, ListsTheAppsAndOpensItsLinksUntilALaunchReplacesIt)
{
    const RecordingProgram opener("xdg-open");
    Desktop desktop({{"PATH", opener.searchPath()}});
    const auto app = desktop.play("splash");
    // Used to the end of the test: the resize and Escape after the launch reach the player only if
    // it takes over the splash screen's window.
    const auto window = desktop.window();
    waitForSplash(window, LANDSCAPE).save("splash-landscape");

    window.resize(PORTRAIT);
    const auto portrait = waitForSplash(window, PORTRAIT);
    portrait.save("splash-portrait");
    EXPECT_EQ(topOf(portrait, RADIO_APP), FIRST_APP_TOP + 125);
    EXPECT_EQ(topOf(portrait, LIVE_APP), FIRST_APP_TOP + 250);
    EXPECT_THAT(desktop.requests("/modules/"), IsEmpty());

    // These clicks are over at once, as a touchpad's are.
    window.click({200, 615});
    opener.starts(1);
    window.click({200, 695});
    EXPECT_THAT(opener.starts(2),
        ElementsAre(StartsWith("[market://search?"), MatchesRegex(R"(\[http://www\.ordwyn\.localhost:[0-9]+/\])")));

    // The origin's video app starts the player with a sample, which is a later launch.
    window.click({300, 200});
    window.resize(LANDSCAPE);
    desktop.waitForMovingPicture();
    window.hitKey("Escape");
    EXPECT_EQ(app->waitForExit(), 0);
}

/// A later start that speaks to the running app by hand.
runtime::FileDescriptor connectTo(const std::string& path)
{
    // Close-on-exec keeps the connection out of the processes that a test starts later, which
    // could otherwise hold it open.
    runtime::FileDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{.sun_family = AF_UNIX};
    // The last byte stays zero from the initialisation and ends the string. A longer path is cut
    // short and so misses the socket.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(connect(connection.number(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // So that a test that fails cannot hang.
    const timeval limit{.tv_sec = 60};
    setsockopt(connection.number(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    return connection;
}

TEST(SplashScreen, ALaunchReplacesItPastLaterStartsThatAreStuckOrTooLong)
{
    Desktop desktop;
    const auto app = desktop.play("splash");
    waitForSplash(desktop.window(), LANDSCAPE);

    const auto stuck = connectTo(desktop.socketPath());
    sendAll(stuck.number(), "ordwyn-player://play/?playlistUrl=");
    const auto huge = connectTo(desktop.socketPath());
    // A million bytes are far more than the 131071 that the app accepts, so sending blocks or
    // fails once the app stops reading. A thread of its own lets the launch below go ahead
    // meanwhile.
    auto sendsHuge = std::async(std::launch::async, [&] { sendAll(huge.number(), std::string(1'000'000, 'x')); });
    EXPECT_EQ(desktop.play("progressive")->waitForExit(), 0);
    pollfd dropped{stuck.number(), POLLIN, 0};
    // With a timeout of 0, poll gives 0 while there is neither data nor a hang-up. The stuck
    // connection is thus still open after the launch was delivered, so the launch did not wait for
    // the 5 s limit. A slow step put before this line would spoil the check.
    EXPECT_EQ(poll(&dropped, 1, 0), 0);
    EXPECT_ANY_THROW(sendsHuge.get());
    desktop.waitForMovingPicture();

    EXPECT_TRUE(eventually([&] { return runtime::contains(app->errors(), "sent no whole launch string within 5 s"); }));
    EXPECT_THAT(app->errors(), HasSubstr("sent more than 131071 bytes"));
    desktop.window().hitKey("Escape");
    EXPECT_EQ(app->waitForExit(), 0);
}

TEST(SplashScreen, DragsCoastsAndSpringsBackAndThenSleeps)
{
    Desktop desktop;
    const auto app = desktop.play("splash");
    const auto window = desktop.window();
    window.resize(SMALL_LANDSCAPE);
    waitForSplash(window, SMALL_LANDSCAPE);
    const auto waitForTop = [&](std::uint32_t colour, const Matcher<int>& top) {
        return window.waitFor([&](const Screenshot& shot) { return top.Matches(topOf(shot, colour)); });
    };

    // Had the hovering scrolled, the pull would end elsewhere.
    for (const double y : {400, 300, 100})
        window.moveTo({400, y});
    window.press();
    window.moveTo({400, 325});
    // The mouse is pulled from y = 100 to 325, but past the start of the list those 225 pixels
    // move it by just 15.
    waitForTop(VIDEO_APP, FIRST_APP_TOP + 15);
    window.release();
    waitForTop(VIDEO_APP, FIRST_APP_TOP);

    window.press();
    window.moveTo({400, 265});
    window.moveTo({400, 255});
    // The mouse is still at 325 from the first drag, so going to 255 takes the list up by 70 and
    // the second app from 279 to 209.
    waitForTop(RADIO_APP, FIRST_APP_TOP + 125 - 70).save("splash-dragged");
    window.release();
    // The list coasts on after the release: from 209 to a top between 101 and 124 is at least 85
    // pixels beyond the drag.
    waitForTop(RADIO_APP, AllOf(Gt(100), Lt(125)));

    EXPECT_TRUE(eventually([&] {
        // Equal counts a second apart mean that the app did not wake and go back to sleep in
        // between. The check is repeated because the coasting takes a while to die down.
        const auto before = app->sleepCount();
        std::this_thread::sleep_for(1s);
        return app->sleepCount() == before;
    }));
}

TEST(MenuBar, ShowsTheTitleAndOpensTheOptionsAndTheCastDialog)
{
    const RecordingProgram opener("xdg-open");
    SoundServer sound;
    auto environment = sound.environment();
    environment.emplace("PATH", opener.searchPath());
    Desktop desktop(environment);
    const auto app = desktop.play("progressive", "&cast=true");
    desktop.waitForMovingPicture();
    const auto window = desktop.window();
    stirUntil(window, showsMenuBar).save("menu-bar-landscape");

    window.resize(PORTRAIT);
    // The controls take a few frames to follow the new size: the seek bar's panel reaches the left edge at last.
    const auto portrait = stirUntil(window, [](const Screenshot& shot) {
        return shot.size() == PORTRAIT && showsMenuBar(shot) && shot.pixel(200, 100) == 0x000000
            && shot.pixel(20, 730) != 0x000000;
    });
    portrait.save("menu-bar-portrait");
    // One row through the title, measured against the pixel just right of the strip as background.
    // Ink more than 200 pixels wide means a written title, not a stray mark.
    EXPECT_THAT(portrait.inkBounds({0, 21, 350, 1}, portrait.pixel(350, 21)).width, Gt(200));

    window.click({428, 22});
    const auto options = desktop.screen().window("Options");
    options.waitFor(isPainted).save("options");
    options.click({100, 35});
    EXPECT_THAT(opener.starts(1), ElementsAre(EndsWith("/privacy/]")));
    EXPECT_TRUE(sound.playsProgramme(0.7));

    window.click({384, 22});
    desktop.screen().window("Cast").waitFor(isPainted).save("cast");
    EXPECT_TRUE(sound.fallsSilent());
}

TEST(DesktopServices, TheMediaKeysAndTheNotificationFollowAudioAlsoInTheBackground)
{
    // The part that both notifications share. The number before it names the notification to
    // replace: 0 asks for a new one, and 7 is the id that the service gave the first.
    const std::string entry = "|audio-x-generic|Ordwyn Media Player|" + MP3_TITLE;
    SessionBus bus;
    SoundServer sound;
    Desktop desktop(bus.environment(sound.environment()));
    const auto app = desktop.play("mp3");
    EXPECT_EQ(bus.services.readThrough("Notify").back(), "Notify|Ordwyn Media Player|0" + entry);
    EXPECT_TRUE(bus.playerShows("Playing: " + MP3_TITLE));

    const auto window = desktop.window();
    stirUntil(window, showsMenuBar).save("audio-landscape");
    window.hitKey("Escape");
    window.minimise();
    EXPECT_EQ(bus.services.readThrough("Notify").back(), "Notify|Ordwyn Media Player|7" + entry);
    // Unlike `play-pause` below, `play` must not toggle: the sound has to be on after it, although
    // Escape and minimising came before.
    bus.playerctl({"play"});
    EXPECT_TRUE(sound.playsProgramme(0.7));

    bus.playerctl({"play-pause"});
    EXPECT_TRUE(sound.fallsSilent());
    EXPECT_TRUE(bus.playerShows("Paused: " + MP3_TITLE));
    bus.playerctl({"play-pause"});
    EXPECT_TRUE(sound.playsProgramme(0.7));

    window.close();
    EXPECT_EQ(app->waitForExit(), 0);
    // This is the next line after the second Notify, so pausing and resuming led to no other
    // recorded call.
    EXPECT_EQ(bus.services.readLine(), "CloseNotification|7");
}

TEST(DesktopServices, TheDesktopSeesAPlayerOnlyForAudioSoItsPlayKeyLeavesVideoPlaying)
{
    SessionBus bus;
    SoundServer sound;
    Desktop desktop(bus.environment(sound.environment()));
    const auto app = desktop.play("progressive");
    desktop.waitForMovingPicture();
    bus.playerctl({"play"});
    EXPECT_EQ(bus.playerctl({"status"}), "");
    desktop.waitForMovingPicture();

    // Later launches, which the running app plays: the player that the audio set up goes with the next video.
    EXPECT_EQ(desktop.play("mp3")->waitForExit(), 0);
    EXPECT_TRUE(bus.playerShows("Playing: " + MP3_TITLE));
    EXPECT_EQ(desktop.play("progressive")->waitForExit(), 0);
    EXPECT_TRUE(eventually([&] { return bus.playerctl({"status"}).empty(); }));
    bus.playerctl({"play"});
    desktop.waitForMovingPicture();

    desktop.window().hitKey("Escape");
    EXPECT_EQ(app->waitForExit(), 0);
}

TEST(DesktopServices, VideoHoldsOffTheScreenSaverUntilMinimisingEndsIt)
{
    SessionBus bus;
    Desktop desktop(bus.environment());
    const auto app = desktop.play("progressive");
    desktop.waitForMovingPicture();
    // Reading a single line, not through to a match, requires this to be the first recorded call,
    // so no notification came before it.
    EXPECT_THAT(bus.services.readLine(), Optional(StartsWith("Inhibit|Ordwyn Media Player|")));

    desktop.window().minimise();
    EXPECT_EQ(app->waitForExit(), 0);
    // The number is the cookie that answered the Inhibit call; handing back the same one lifts
    // that hold.
    EXPECT_EQ(bus.services.readLine(), "UnInhibit|9");
}

TEST(DesktopInput, OnlyTheBackKeyEndsVideoAndTheResumePointIsKept)
{
    Desktop desktop;
    auto app = desktop.play("progressive", "&heartbeatFrequencySeconds=5");
    desktop.waitForMovingPicture();
    const auto window = desktop.window();

    window.hitKey("Page_Up");
    window.click({1258, 22});
    // The dialog takes the focus, and the key that closes it comes up over the video.
    const auto options = desktop.screen().window("Options");
    options.xdotool({"keydown", "Escape"});
    desktop.window().xdotool({"keyup", "Escape"});
    EXPECT_TRUE(eventually([&] { return desktop.waitForMovingPicture() > 7; }));

    window.hitKey("Escape");
    EXPECT_EQ(app->waitForExit(), 0);
    app = desktop.play("progressive", "&heartbeatFrequencySeconds=5");
    // This launch names no start time, so a position of 4 or more comes from the resume point. The
    // first play went past 7 with a heartbeat of 5, which leaves a point to resume from.
    EXPECT_GE(desktop.waitForMovingPicture(), 4);
    desktop.window().click({600, 300}, MouseButton::Back);
    EXPECT_EQ(app->waitForExit(), 0);
}

TEST(DesktopInput, TheControlsLieInsideASmallWindowAndStayForAMovingMouse)
{
    constexpr std::uint32_t PLAYED_COLOUR = 0xF54897;
    Desktop desktop;
    const auto app = desktop.play("long-600", "&startTime=200");
    const auto window = desktop.window();

    window.resize(SMALL_LANDSCAPE);
    // The seek bar, and the buttons at both ends of the control bar.
    const auto showsControls = [](const Screenshot& shot) {
        return shot.size() == SMALL_LANDSCAPE && shot.pixel(60, 372) == PLAYED_COLOUR && shot.pixel(38, 416) == 0xFFFFFF
            && shot.pixel(760, 416) == 0xFFFFFF && shot.pixel(400, 416) == 0x000000;
    };
    stirUntil(window, showsControls).save("controls-small");

    // Five seconds after a click the app hides the controls, however busy the mouse has been since.
    window.click({400, 20});
    // A second beyond those five, so the shots that count are taken after the hiding, and the
    // moving mouse must have the controls showing then.
    const auto later = std::chrono::steady_clock::now() + 6s;
    stirUntil(
        window, [&](const auto& shot) { return std::chrono::steady_clock::now() > later && showsControls(shot); });
}

} // namespace
} // namespace support
