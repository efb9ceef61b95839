/*
 * Most of these tests drive a hosted player through a VantorHost: they send it calls, block in
 * waitFor until a named event comes back, and only then take the next step. What the player did is
 * then judged from outside, by the frame number in a screenshot, by what a SoundServer hears and
 * by the requests that reached the origin. An absence, such as no media request, is checked only
 * after a later event has shown that the player got that far. The last two tests need no
 * VantorHost: one compares published modules with a file on disk, the other installs the build and
 * runs it.
 */
#include "runtime/data/Files.h"
#include "support/Paths.h"
#include "support/SoundServer.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace support {
namespace {

using runtime::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int FRAME_RATE = 25;
constexpr double FIRST_VOLUME = 0.7;

// Turns a second of the programme into a frame number: 0.5 s is 12.5 frames, so frame 13 or any
// later one ends the wait. A picture that is already further on passes too, so this can't prove a
// seek backwards.
void waitForSecond(VantorHost& host, double second)
{
    host.window().waitFor([=](const Screenshot& shot) { return shot.frameNumber() >= second * FRAME_RATE; });
}

double timeOf(const Value& update)
{
    return update["currentTime"].toNumber();
}

// The port is the origin's whatever the domain, so a test can vary the host name alone. The name
// may hold a folder, as in "tampered/progress-line".
std::string pluginUrl(VantorHost& host, const std::string& name, const std::string& domain = "ordwyn.localhost")
{
    return "http://static." + domain + ":" + std::to_string(host.origin().httpPort()) + "/plugins/" + name + ".so";
}

TEST(HostedPlayer, TellsASilentHostTwiceAndEndsWithItsInput)
{
    VantorHost host({.parameters = Value::record({{"domId", "left"}})});
    host.waitFor("initialised");
    // The test sends nothing between the two waits, so the second event must come without an
    // answer to the first.
    host.waitFor("initialised");
    EXPECT_THAT(host.process().output(),
        HasSubstr(R"({"function":"embeddedMedia.api.handleEvent","arguments":["left",{"callType":)"));

    // A bare word is not a valid message. It must be reported with its line number and still leave
    // the exit status at 0 once the input closes.
    host.process().writeLine("play");
    host.process().closeInput();
    EXPECT_EQ(host.process().waitForExit(), 0);
    EXPECT_THAT(host.process().errors(), HasSubstr("line 1: expected"));
}

TEST(HostedPlayer, PlaysAProgrammeToItsEnd)
{
    VantorHost host;
    host.load("progressive", {{"autoPlay", true}});
    host.waitFor("playing");
    waitForSecond(host, 0.5);
    const auto shot = host.window().screenshot();
    shot.save("hosted-player");
    // Counting from the frame just seen proves that the picture moves: frame 15 gives 0.6 + 0.5 =
    // 1.1 s, so frame 28 or later must follow. The division has to be in double, as 15 / 25 in
    // integers is 0.
    waitForSecond(host, shot.frameNumber() / double{FRAME_RATE} + 0.5);
    host.call("currentTime", 58);
    host.waitFor("playlistEnded");

    auto story = host.heard({"playlistLoading", "playlistLoaded", "canplay", "playing", "ended", "playlistEnded"});
    // Drops only neighbouring repeats, so "playing, playing, ended" becomes "playing, ended",
    // while an event that comes back out of order stays and fails the match.
    story.erase(std::unique(story.begin(), story.end()), story.end());
    EXPECT_THAT(
        story, ElementsAre("playlistLoading", "playlistLoaded", "canplay", "playing", "ended", "playlistEnded"));
}

TEST(HostedPlayer, ObeysTheTransportCalls)
{
    SoundServer sound;
    VantorHost host({.environment = sound.environment()});
    host.load("adaptive", {{"autoPlay", true}});
    EXPECT_TRUE(sound.playsProgramme(FIRST_VOLUME));

    host.call("volume", 0.5);
    // The condition passes over any volumechange that carries another value.
    host.waitFor("volumechange", [](const Value& volume) { return volume == Value(0.5); });
    EXPECT_TRUE(sound.playsProgramme(0.5));

    host.call("pause");
    host.waitFor("pause");
    EXPECT_TRUE(sound.fallsSilent());

    host.call("currentTime", 30);
    host.waitFor("seeked");
    // Playback resumes at 30, so the pause awaited below comes from this list and not from a call.
    // One second of tolerance allows frames 800 to 850 around 33 * 25 = 825.
    host.callJson("pauseAt", "[33]");
    host.call("play");
    host.waitFor("playing");
    host.waitFor("pause");
    EXPECT_NEAR(host.window().screenshot().frameNumber(), 33 * FRAME_RATE, FRAME_RATE);

    host.call("play");
    host.call("currentTime", 0);
    // The position was near 33, so a time below 5 shows that the seek back has taken effect. The
    // volume set earlier must have outlasted it.
    host.waitFor("timeupdate", [](const Value& update) { return timeOf(update) < 5; });
    EXPECT_TRUE(sound.playsProgramme(0.5));

    host.call("stop");
    EXPECT_TRUE(sound.fallsSilent());
}

TEST(HostedPlayer, PutsAFourByThreePictureBetweenBlackBars)
{
    VantorHost host;
    // Controls and poster are off so that the bounds measured below are those of the picture.
    host.callJson("setUIOptions", R"({"controls": {"enabled": false}, "poster": {"enabled": false}})");
    host.load("four-by-three", {{"autoPlay", true}});
    host.waitFor("timeupdate", [](const Value& update) { return timeOf(update) > 1; });

    const auto shot = host.window().screenshot();
    shot.save("hosted-four-by-three");
    // At a height of 360 a 4:3 picture is 480 wide, which leaves (640 - 480) / 2 = 80 on each
    // side.
    EXPECT_EQ(shot.inkBounds({0, 0, 640, 360}), (runtime::Rectangle{80, 0, 480, 360}));
}

TEST(HostedPlayer, RequestsNoMediaUntilThePinIsPassed)
{
    VantorHost host;
    host.callJson("setUIOptions", R"({"guidance": {"pinRequired": true}})");
    host.call("loadPlugin", pluginUrl(host, "state-probe"));
    host.waitFor("pluginLoaded");

    // Three different ways to ask for playback. Each is tried on a freshly loaded playlist, so
    // that one attempt can't hide the result of another.
    const std::function<void()> starts[]{
        [&] { host.call("play"); },
        [&] { host.invoke("toggle"); },
        [&] { host.call("currentTime", 20); },
    };
    for (const auto& start : starts) {
        host.load("guided");
        host.waitFor("playlistLoaded");
        start();
        EXPECT_EQ(host.waitFor("state"), Value("BLOCKED_BY_GUIDANCE"));
    }
    // What had slipped through would have asked for its media by the time that another playlist has come.
    host.load("guided");
    host.waitFor("playlistLoaded");
    host.catchUp();
    EXPECT_THAT(host.heard({"waiting", "playing"}), IsEmpty());
    EXPECT_THAT(host.requests("/pickwell/"), IsEmpty());
    EXPECT_THAT(host.requests(".mp4"), IsEmpty());

    // The counterpart to the checks above: the same playlist does play once the PIN is passed, so
    // it was the lock that held it back.
    host.callJson("updateGuidance", R"({"guidancePINPassed": true})");
    host.call("play");
    host.waitFor("playing");
}

TEST(HostedPlayer, AForeignPagePlaysOnlyWhatMayBeEmbedded)
{
    // This host name merely begins like the player's own domain, so comparing beginnings would not
    // be enough to tell them apart.
    VantorHost host({.page = "http://www.ordwyn.localhost.example/"});
    const auto item = Value::record({{"href", host.origin().mediaUrl("progressive")}, {"kind", "programme"}});
    host.call("setPlaylistObject",
        Value::record({{"playlist", Value::record({{"items", Value::list({item})}})},
            {"options", Value::record({{"autoPlay", true}})}}));
    EXPECT_EQ(host.waitFor("error")["code"], Value(1040));

    host.load("unembeddable", {{"autoPlay", true}});
    EXPECT_EQ(host.waitFor("error")["code"], Value(1040));
    // Neither a play call nor a seek may revive the refused playlist. The empty lists further down
    // cover these two calls as well.
    host.call("play");
    host.call("currentTime", 20);

    host.load("rtmp");
    // Matching the URL keeps a playlistLoaded event of the refused playlist from ending the wait.
    host.waitFor("playlistLoaded", [&](const Value& data) { return data["url"] == host.origin().playlistUrl("rtmp"); });
    // Has to stand before the play call, after which "playing" is expected.
    EXPECT_THAT(host.heard({"waiting", "playing"}), IsEmpty());
    host.call("play");
    host.waitFor("playing");
    EXPECT_THAT(host.requests("/vpid/unembeddable"), IsEmpty());
    EXPECT_THAT(host.requests("/media/programme"), IsEmpty());
}

TEST(HostedPlayer, RunsOnlySignedPluginsFromItsOwnLocations)
{
    VantorHost host;
    // This host name leads to the origin too, so a request would show in its log.
    host.call("loadPlugin", pluginUrl(host, "progress-line", "ordwyn.localhost.evil.localhost"));
    // A foreign address is rejected without a request, whereas the tampered plugin is fetched
    // first and then fails to load. Hence the different events, and two requests for three calls.
    host.waitFor("unsupportedPluginRejected");
    host.call("loadPlugin", pluginUrl(host, "tampered/progress-line"));
    host.waitFor("pluginLoadFailed");
    host.call("loadPlugin", pluginUrl(host, "progress-line"));
    host.waitFor("pluginLoaded");

    host.load("progressive", {{"autoPlay", true}, {"startTime", 30}});
    host.window().waitFor([](const Screenshot& shot) { return shot.pixel(300, 1) == 0xF54897; }).save("hosted-plugin");

    const auto requests = host.requests("/plugins/");
    ASSERT_EQ(requests.size(), 2);
    for (const auto& request : requests) {
        EXPECT_EQ(request.host, "static.ordwyn.localhost");
        EXPECT_EQ(request.status, 200);
    }
}

TEST(HostedPlayer, HandsPlaybackToACastDeviceAndTakesItBack)
{
    SoundServer sound;
    VantorHost host({.environment = sound.environment()});
    host.load("progressive", {{"autoPlay", true}});
    // The value that comes with "playing" is kept because castItem takes it as its argument.
    const auto item = host.waitFor("playing");
    EXPECT_TRUE(sound.playsProgramme(FIRST_VOLUME));

    host.call("castItem", item);
    EXPECT_EQ(host.waitFor("ccRequest")["mediatorIdentifer"], Value("progressive"));
    EXPECT_TRUE(sound.fallsSilent());
    // From here the test acts as the cast device: ccInfo reports the device's state to the player,
    // and the cc events are what the player asks of the device.
    host.callJson("ccInfo", R"({"casting": true, "state": "PLAYING", "currentTime": 20})");
    host.waitFor("timeupdate", [](const Value& update) { return timeOf(update) >= 20; });

    host.call("currentTime", 40);
    EXPECT_EQ(host.waitFor("ccSeek")["seekTime"], Value(40));
    host.callJson("ccInfo", R"({"casting": true, "state": "PLAYING", "currentTime": 40})");
    host.call("volume", 0.25);
    EXPECT_EQ(host.waitFor("ccVolume")["floatVolume"], Value(0.25));
    host.call("pause");
    host.waitFor("ccPause");
    // The player first asks with ccPause, and "pause" is awaited only after the device has
    // confirmed it. The 42 reported here is where local playback must take over.
    host.callJson("ccInfo", R"({"casting": true, "state": "PAUSED", "currentTime": 42})");
    host.waitFor("pause");
    host.call("play");
    host.waitFor("ccPlay");

    host.callJson("ccInfo", R"({"casting": false, "state": "STOPPED"})");
    host.waitFor("seeked");
    host.call("play");
    // Playback must go on from the device's last position, so the frame lies between 42 * 25 =
    // 1050 and 55 * 25 = 1375. The volume set while casting must hold locally too.
    waitForSecond(host, 42);
    EXPECT_LT(host.window().screenshot().frameNumber(), 55 * FRAME_RATE);
    EXPECT_TRUE(sound.playsProgramme(0.25));
}

TEST(HostedPlayer, TheOriginPublishesItForBothEditions)
{
    const Origin origin;
    // Swaps the last part of the deployment file's path, so the module is read from the same
    // folder.
    const auto hosted = runtime::readFile(std::filesystem::path(origin.deploymentPath()).replace_filename("vantor.so"));
    for (const auto* path : {"/modules/vantor.so", "/modules/ordwynstore.so"})
        EXPECT_TRUE(ChildProcess::run({"curl", "--silent", "--noproxy", "*", origin.url(path)}) == hosted) << path;
}

TEST(HostedPlayer, OnceInstalledRunsOnlyAPlayerThatItsPublisherSigned)
{
    const TemporaryStorage storage;
    const std::string prefix = storage.path();
    ChildProcess::run({"cmake", "--install", buildFolder(), "--prefix", prefix});
    const auto program = prefix + "/bin/vantor-host";
    const auto signer = prefix + "/bin/sign-module";
    EXPECT_THAT(ChildProcess::run({program, "--version"}), StartsWith("vantor-host 1."));
    EXPECT_THAT(ChildProcess::run({program, "--help"}), StartsWith("usage: vantor-host"));

    const auto key = ChildProcess::run({signer, "keygen", prefix + "/key"});
    ChildProcess::run(
        {signer, "sign", prefix + "/key", prefix + "/lib/libordwyn-player.so", prefix + "/share/ordwyn/vantor.so"});
    const VirtualScreen screen;
    const auto environment = screen.environment({{"ORDWYN_DEPLOYMENT", std::nullopt}});
    // The module is signed by now, but the key just made is not yet in the installed deployment
    // file, so the program must refuse to run it.
    ChildProcess untrusting({program}, environment);
    EXPECT_EQ(untrusting.waitForExit(), 1);
    // The error text may arrive a little after the exit status, so it is polled for.
    EXPECT_TRUE(eventually([&] { return untrusting.errors().find("is not signed") != std::string::npos; }));

    // Takes the first 64 characters of what keygen printed and leaves out the rest. If the pattern
    // didn't match, sed would leave the file unchanged without an error, and only the check below
    // would notice.
    ChildProcess::run({"sed", "-i", R"(s/"publicKey": ""/"publicKey": ")" + key.substr(0, 64) + "\"/",
        prefix + "/share/ordwyn/deployment.json"});
    EXPECT_THAT(ChildProcess::run({program}, environment), HasSubstr("initialised"));
}

} // namespace
} // namespace support
