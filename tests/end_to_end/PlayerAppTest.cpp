/*
 * Runs the built player on a test desktop and judges it from outside: by screenshots, the sound
 * recorded, the origin's request log, files in its storage and its exit code. Parameterized tests
 * repeat one scenario per sample, and fixtures add a policy server or withhold a library. A
 * typical test launches the app, waits for a moving picture or the error panel, ends the app by
 * window, signal or playlist end, and then reads the logs. The request log and the storage last as
 * long as the Desktop object, so later launches in a test see what earlier ones left, and counts
 * are running totals.
 */
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "runtime/data/Files.h"
#include "runtime/data/Json.h"
#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/ScreenReaderClient.h"
#include "support/SoundServer.h"
#include "support/TemporaryStorage.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <span>

namespace support {
namespace {

using runtime::encodeUriComponent;
using runtime::Value;
using namespace testing;

// The grey behind the text of the error panel. It serves both to recognise the panel and as the
// background against which the ink of its message is measured.
constexpr std::uint32_t PANEL_COLOUR = 0x282828;
constexpr runtime::Point TRY_AGAIN{640, 405};
// In window coordinates, y runs from 290 to 385, so the button at y 405 stays out of the measured
// message.
constexpr runtime::Rectangle ERROR_MESSAGE{470, 290, 340, 95};

// Returns the very screenshot that met the condition, so callers can measure or save it without
// taking a second one that might differ.
Screenshot waitForErrorScreen(const Desktop& desktop)
{
    return desktop.window().waitFor([](const Screenshot& shot) { return shot.pixel(470, 265) == PANEL_COLOUR; });
}

/// Of the requests that a start depends on, the names of their files.
std::vector<std::string> startUpRequests(Desktop& desktop)
{
    // The order of the log is kept, so callers can compare whole start sequences.
    // "/modules/vantor.so" becomes "vantor.so"; requests for media or reports are left out.
    std::vector<std::string> names;
    for (const auto& target : desktop.requests("")) {
        if (target.starts_with("/dorvak/config/") || target.starts_with("/modules/")
            || target.starts_with("/playlists/"))
            names.push_back(target.substr(target.rfind('/') + 1));
    }
    return names;
}

class Samples : public TestWithParam<const char*> {};

TEST_P(Samples, ShowMovingVideoWithSound)
{
    // The sound server comes first because the desktop takes its environment from it, and is
    // destroyed last because locals go in reverse order.
    SoundServer sound;
    Desktop desktop(sound.environment());
    const auto app = desktop.play(GetParam());
    desktop.waitForMovingPicture();
    // Sound is expected at 0.7 of the programme's level, not at full level.
    EXPECT_TRUE(sound.playsProgramme(0.7));
    desktop.window().screenshot().save(std::string("app-") + GetParam());

    desktop.window().close();
    EXPECT_EQ(app->waitForExit(), 0);
}

// GoogleTest allows no hyphen in a test name, hence "rtmp-live" turns into "rtmp_live".
INSTANTIATE_TEST_SUITE_P(PlayerApp, Samples,
    Values("progressive", "rtmp", "rtmp-ffmpeg", "rtmp-live", "adaptive", "adaptive-live", "failover", "playlist"),
    [](const auto& sample) { return runtime::replaceAll(sample.param, "-", "_"); });

// There is no picture to wait for here, so the sound alone tells that playback runs.
TEST(PlayerApp, PlaysSoundAlone)
{
    SoundServer sound;
    Desktop desktop(sound.environment());
    const auto app = desktop.play("mp3");
    EXPECT_TRUE(sound.playsProgramme(0.7));
}

TEST(PlayerApp, GoesOnToTheSecondItemFromItsStartAndExitsAfterIt)
{
    // The first item starts at 57 s, so a position under 30 can come only from the second item,
    // begun at its start. The wait for a position over 30 then shows that it plays on, before the
    // exit is expected.
    Desktop desktop;
    const auto app = desktop.play("playlist", "&startTime=57");
    ASSERT_TRUE(eventually([&] { return !desktop.requests("/vpid/playlist-second").empty(); }));
    EXPECT_TRUE(eventually([&] { return desktop.waitForMovingPicture() < 30; }));
    EXPECT_TRUE(eventually([&] { return desktop.waitForMovingPicture() > 30; }));
    EXPECT_EQ(app->waitForExit(), 0);
}

/// A programme that the test makes with the ffmpeg tool, and whose sound lasts a minute.
struct MadeProgramme {
    // Serves as output file, URL path and test name at once. ffmpeg also picks the container by
    // its extension.
    const char* name;
    const char* type;
    // The arguments between the general options and the output path; the test adds the program
    // name in front and the path behind.
    Command making;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const MadeProgramme& programme, std::ostream* out)
{
    *out << programme.name;
}

/// How long the recording holds sound, in steps of a twentieth of a second.
double secondsOfSound(const std::vector<std::int16_t>& recording)
{
    constexpr std::size_t STEP = SoundServer::RATE / 20;
    constexpr double AUDIBLE = 0.01;
    std::size_t audibleSteps = 0;
    // A remainder shorter than one step is not counted, and an empty recording gives 0. Silent
    // steps are skipped wherever they lie, so 1200 audible steps give 60 s even with a pause
    // before or between them.
    for (std::size_t start = 0; start + STEP <= recording.size(); start += STEP) {
        const auto step = std::span(recording).subspan(start, STEP);
        // One sample beyond 327.68, that is of magnitude 328 or more, makes the step count. The
        // sample is promoted to int before abs, so -32768 does not overflow.
        audibleSteps +=
            std::ranges::any_of(step, [](std::int16_t sample) { return std::abs(sample) > AUDIBLE * 32768; });
    }
    return static_cast<double>(audibleSteps) / 20;
}

class ProgrammeEnd : public TestWithParam<MadeProgramme> {};

// The app exits once the playlist has ended, which must not come before the last of the sound.
TEST_P(ProgrammeEnd, PlaysTheWholeSoundBeforeTheAppExits)
{
    const auto& programme = GetParam();
    const TemporaryStorage folder;
    auto making = programme.making;
    // The parameter is const and shared, so the command is completed in a copy. The output path
    // must come last, as ffmpeg applies the options before it to that file.
    making.insert(making.begin(), {"ffmpeg", "-v", "error"});
    making.push_back(folder.pathOf(programme.name));
    ChildProcess::run(making);

    TestServer server;
    // The file is read into the response here, so the server does not depend on the folder later.
    server.serve(std::string("/") + programme.name, {.body = runtime::readFile(folder.pathOf(programme.name)).value()});
    server.serve("/playlist.xml",
        {.body = R"(<playlist xmlns="http://ordwyn.localhost/2008/playlist"><title>To the end</title>)"
                 R"(<item kind="programme" identifier="to-the-end" duration="60"><media kind="video" type=")"
                + std::string(programme.type) + R"("><connection supplier="made" protocol="http" href=")"
                + server.trustedUrl(std::string("/") + programme.name) + R"("/></media></item></playlist>)"});

    SoundServer sound;
    Desktop desktop(sound.environment());
    const auto app =
        desktop.start("ordwyn-player://play/?playlistUrl=" + encodeUriComponent(server.trustedUrl("/playlist.xml")));
    // The limit has to cover the programme's full minute in real time plus the start of the app.
    EXPECT_EQ(app->waitForExit(90s), 0);
    // Taken after the exit, so that sound cut off by the exit is missing from it.
    const double heardS = secondsOfSound(sound.recording());
    RecordProperty("secondsOfSound", std::to_string(heardS));
    // 0.3 s is six steps of the measure. An exit at the declared 60 s would leave about 58 s of
    // the programme whose sound starts two seconds late, and fail.
    EXPECT_NEAR(heardS, 60, 0.3);
}

// Its 60 seconds are the length that the test expects to hear. Both programmes use it, so a change
// here calls for the same change there.
constexpr const char* TONE = "sine=frequency=440:sample_rate=22050:duration=60";

INSTANTIATE_TEST_SUITE_P(PlayerApp, ProgrammeEnd,
    Values(
        // Noise at the start makes the rate of the first frames, and a length reckoned from it, mislead.
        MadeProgramme{"noise-first.aac", "audio/aac",
            {"-f", "lavfi", "-i", TONE, "-f", "lavfi", "-i", "anoisesrc=r=22050:a=0.1:d=3", "-filter_complex",
                "amix=inputs=2:duration=first:normalize=0", "-ac", "1", "-c:a", "aac"}},
        // The pictures end at 60 s, the sound two seconds later.
        MadeProgramme{"sound-late.mp4", "video/mp4",
            {"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:duration=60", "-itsoffset", "2", "-f", "lavfi", "-i",
                TONE, "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-ac", "1"}}),
    [](const auto& programme) {
        // Dots are as unwelcome in test names as hyphens: "sound-late.mp4" becomes
        // "sound_late_mp4".
        return runtime::replaceAll(runtime::replaceAll(programme.param.name, "-", "_"), ".", "_");
    });

class LastReport : public TestWithParam<const char*> {};

// The end of the playlist ends the app, which must not cut off the report of the programme's end.
TEST_P(LastReport, ReachesTheServerBeforeTheAppExits)
{
    Desktop desktop;
    // Starting at 50 s brings the end of the programme soon.
    const auto app = desktop.play(GetParam(), "&startTime=50");
    ASSERT_EQ(app->waitForExit(), 0) << app->errors();

    // A request counts only if it was answered with 200, so a report that was sent but cut off
    // does not pass.
    const auto answered = [](const OriginRequest& request) {
        return request.status == 200 && runtime::contains(request.target, "~RS~emSt_End~RS~");
    };
    // The origin may log a request a moment after answering it, so the count is polled even though
    // the app is already gone.
    EXPECT_TRUE(eventually([&] { return std::ranges::count_if(desktop.origin().requests(), answered) == 1; }, 5s));
}

INSTANTIATE_TEST_SUITE_P(PlayerApp, LastReport, Values("progressive", "rtmp", "adaptive"));

TEST(PlayerApp, ExplainsItself)
{
    const auto program = buildFolder() + "/bin/ordwyn-player";
    EXPECT_THAT(ChildProcess::run({program, "--help"}), StartsWith("usage: ordwyn-player [LAUNCH_STRING]"));
    EXPECT_THAT(ChildProcess::run({program, "--version"}), MatchesRegex("ordwyn-player [0-9.]+\n"));
    // A wrong option exits with 2, while a deployment file that cannot be used exits with 1, so a
    // caller can tell the two apart.
    EXPECT_EQ(ChildProcess({program, "--play"}).waitForExit(), 2);

    ChildProcess undeployed({program}, {{"ORDWYN_DEPLOYMENT", "/nowhere.json"}});
    EXPECT_EQ(undeployed.waitForExit(), 1);
}

TEST(PlayerApp, SpeaksWelshWhenTheLaunchAsksForIt)
{
    Desktop desktop;
    // The reader has to exist before the app starts, since the app is launched with its
    // environment.
    ScreenReaderClient reader(desktop.screen());
    // With both servers down before the launch, the start is bound to end in the error panel whose
    // text is checked.
    for (const auto cdn : {Origin::Cdn::Primary, Origin::Cdn::Secondary})
        desktop.origin().kill(cdn);
    const auto app = desktop.start(desktop.origin().launchString("rtmp") + "&lang=cy", reader.environment());

    // The message is read whole, over its line breaks.
    const Matcher<std::vector<std::string>> welsh =
        AllOf(Contains(StartsWith("label|Nid yw'r cynnwys hwn i'w weld yn gweithio.|")),
            Contains(StartsWith("push button|Rhowch gynnig arall arni|")));
    // Both nodes must be present in one listing, and the panel may still be building up, so the
    // listing is taken anew on each try.
    EXPECT_TRUE(eventually([&] { return welsh.Matches(reader.nodes()); })) << runtime::join(reader.nodes(), "\n");
    desktop.window()
        .waitFor([](const Screenshot& shot) { return shot.pixel(470, 270) == PANEL_COLOUR; })
        .save("app-welsh");
}

TEST(PlayerApp, FetchesConfigurationAndModuleOnlyWhenItLacksThem)
{
    Desktop desktop;
    // Every run shares one desktop and thus one storage, which is how a later run finds what an
    // earlier one kept. Either signal must lead to an orderly exit with 0.
    const auto playUntil = [&](int signal) {
        const auto app = desktop.play("progressive");
        desktop.waitForMovingPicture();
        app->signal(signal);
        EXPECT_EQ(app->waitForExit(), 0);
    };

    playUntil(SIGTERM);
    playUntil(SIGINT);
    auto module = runtime::readFile(desktop.storagePath("vantor.so")).value();
    // Flipping one bit leaves the size as it was, so only a check of the content can notice it.
    module[module.size() / 2] ^= 1;
    ASSERT_TRUE(runtime::replaceFile(desktop.storagePath("vantor.so"), module));
    playUntil(SIGTERM);

    // The log covers all three starts. The policy is fetched each time, the configuration once,
    // and the corrupt module is replaced without fetching the configuration again.
    EXPECT_THAT(startUpRequests(desktop),
        ElementsAre("policy.json", "config.json", "vantor.so", "progressive.xml", // cold
            "policy.json", "progressive.xml", // all kept
            "policy.json", "vantor.so", "progressive.xml")); // the kept module is corrupt
    EXPECT_THAT(desktop.origin().requests(),
        Each(Field(&OriginRequest::userAgent,
            MatchesRegex(R"(ordwynmediaplayer/1\.0\.0 \(desktop; Android [^ ]+\) OrdwynRuntime/[0-9.]+)"))));
}

TEST(PlayerApp, ResumesWhereItWasClosedAndTakesASecondLaunchInTheSameWindow)
{
    Desktop desktop;
    // Reads the file anew on each call, and is called after the exit, when the last point has been
    // written.
    const auto savedPoint = [&] {
        const auto history = runtime::readFile(desktop.storagePath("example.ordwyn.mediaplayer.playhistory.json"));
        return runtime::parseJson(history.value()).value()["playlists"].asList()->front()["resumeTime"].toNumber();
    };

    // The first point goes to the disk at once; the one after it only with the exit.
    auto app = desktop.play("progressive", "&heartbeatFrequencySeconds=5&startTime=12");
    double closedAt = 0;
    // With a heartbeat of 5 s from 12 s on, a second point falls at about 17 s; waiting until 19 s
    // makes sure it has been taken.
    ASSERT_TRUE(eventually([&] { return (closedAt = desktop.waitForMovingPicture()) >= 19; }));
    desktop.window().close();
    ASSERT_EQ(app->waitForExit(), 0);
    const double resumePoint = savedPoint();
    // At least 16 rules out the first point at 12 s, so the exit did save the later one. The other
    // bound allows one heartbeat and half a second: closed at 23 s, the point must be 17.5 or
    // more.
    EXPECT_THAT(resumePoint, AllOf(Ge(16), Ge(closedAt - 5.5)));

    app = desktop.play("progressive", "&heartbeatFrequencySeconds=5");
    // No start time is given, so the position can come only from the saved point. The upper bound
    // leaves room for the time until movement is seen.
    EXPECT_THAT(desktop.waitForMovingPicture(), AllOf(Ge(resumePoint - 2), Le(resumePoint + 10)));

    const auto windowId = [&] { return desktop.window().xdotool({"getactivewindow"}); };
    const auto firstWindow = windowId();
    // The second process ends at once with 0, having handed its launch to the running app.
    EXPECT_EQ(desktop.play("adaptive")->waitForExit(), 0);
    // The first programme was already past 14 s, so a position under 12 belongs to the new one.
    EXPECT_TRUE(eventually([&] { return desktop.waitForMovingPicture() < 12; }));
    EXPECT_THAT(desktop.requests("Seg1-Frag"), Not(IsEmpty()));
    EXPECT_EQ(windowId(), firstWindow);
}

TEST(PlayerApp, SendsNothingToEndpointsOutsideTheTrustedDomains)
{
    Desktop desktop;
    TestServer hostile;
    const auto server = "127.0.0.1:" + std::to_string(hostile.port());

    // In the second form everything before the "@" is user information, so the URL begins like a
    // trusted host and yet leads to this server.
    for (const auto& host : {server, "a.ordwyn.localhost:x@" + server}) {
        // This key takes a bare host, whereas those in the loop take whole URLs. The values are
        // encoded so that their own punctuation does not split the launch string.
        auto pairs = "&lang=cy&mediatorHost=" + encodeUriComponent(host);
        for (const std::string key :
            {"policy", "mediationUrl", "mediator", "samlMediationUrl", "customDAXURL", "customPexaBaseURL",
                "daxBaseURL", "customNuvexURL", "comscoreURL", "localePath", "langPath", "playerURL"})
            pairs += "&" + key + "=" + encodeUriComponent("http://" + host + "/" + key + "/");
        const auto app = desktop.play("progressive", pairs);
        // The overrides must not hinder playback either, and playing gives the app the occasion to
        // use the addresses.
        desktop.waitForMovingPicture();
        app->signal(SIGTERM);
        EXPECT_EQ(app->waitForExit(), 0);
    }
    EXPECT_THAT(hostile.targets(), IsEmpty());
}

/// The launch names a policy of the test's own.
struct PlayerAppPolicy : Test {
    // The policy has to be served before this is called. Further pairs are appended as they are,
    // so they must begin with "&".
    std::unique_ptr<ChildProcess> play(std::string_view sample, const std::string& pairs = {})
    {
        return desktop.play(sample, "&policy=" + encodeUriComponent(server.trustedUrl("/policy")) + pairs);
    }

    // A window can exist before it is drawn. Ink in its top left strip, measured against the
    // colour of the corner pixel, shows that the content is there.
    ScreenWindow waitForPrompt(const std::string& title)
    {
        const auto prompt = desktop.screen().window(title);
        const auto hasContent = [](const Screenshot& shot) {
            return !shot.inkBounds({0, 0, 300, 50}, shot.pixel(0, 0)).empty();
        };
        prompt.waitFor(hasContent).save("app-prompt-" + title);
        return prompt;
    }

    // Counts over the whole life of the desktop, by the encoded text of the code as it stands in
    // the request target.
    std::size_t reports(int code)
    {
        return desktop.requests(encodeUriComponent("{ code: " + std::to_string(code) + " }")).size();
    }

    // Both outlive the processes that a test holds in local variables, as the body's locals go
    // before the fixture.
    Desktop desktop;
    TestServer server;
};

TEST_F(PlayerAppPolicy, AFailureShowsInEachLanguageAndTryAgainRecovers)
{
    server.serve("/policy", {.status = 500});
    std::unique_ptr<ChildProcess> app;
    std::vector<runtime::Rectangle> messages;
    for (const std::string language : {"cy-GB", "gd", "ga", "en"}) {
        // The previous app must be gone before the next launch, which would otherwise be handed to
        // it instead of starting afresh.
        if (app) {
            desktop.window().close();
            ASSERT_EQ(app->waitForExit(), 0);
        }
        app = play("progressive", "&lang=" + language);
        const auto shot = waitForErrorScreen(desktop);
        shot.save("app-error-" + language);

        // The languages are told apart by the bounds of their text alone, so two messages with
        // equal bounds would fail.
        const auto message = shot.inkBounds(ERROR_MESSAGE, PANEL_COLOUR);
        EXPECT_THAT(messages, Not(Contains(message))) << language;
        messages.push_back(message);
        // Each start adds one report, so the total equals the number of messages so far, from 1 to
        // 4.
        EXPECT_TRUE(eventually([&] { return reports(7000) == messages.size(); }));
    }

    // The last app still shows its error. Its next request for the same path now gets a usable
    // policy, so the click can recover without a new launch.
    server.serve("/policy", {.body = "{}"});
    desktop.window().click(TRY_AGAIN);
    desktop.waitForMovingPicture();
}

TEST_F(PlayerAppPolicy, ATamperedModuleIsNeitherRunNorKept)
{
    // The policy's "c" leads to the configuration, and its "playerURL" to the module, so the test
    // decides which module the app fetches.
    const auto configuration = Value::record({{"playerURL", desktop.origin().url("/modules/tampered/vantor.so")}});
    server.serve("/config", {.body = toJson(configuration)});
    server.serve("/policy", {.body = toJson(Value::record({{"c", server.trustedUrl("/config")}}))});

    const auto app = play("progressive");
    waitForErrorScreen(desktop);
    EXPECT_TRUE(eventually([&] { return reports(7001) == 1; }));
    // The app must still be running, as its maps vanish with it. The bridge's presence shows that
    // the listing is filled, which gives weight to the module's absence.
    EXPECT_THAT(runtime::readFile("/proc/" + std::to_string(app->id()) + "/maps"),
        Optional(AllOf(HasSubstr("libordwyn-bridge"), Not(HasSubstr("ordwyn-module")))));
    EXPECT_FALSE(runtime::readFile(desktop.storagePath("vantor.so")));
}

TEST_F(PlayerAppPolicy, AModuleRedirectedOffTheTrustedDomainsIsNeitherFetchedNorRun)
{
    // This host name leads to the origin too, so a request would show in its log.
    const auto foreign = "http://www.ordwyn.localhost.evil.localhost:" + std::to_string(desktop.origin().httpPort())
        + "/modules/vantor.so";
    // The redirect starts on a trusted host and leads to a name that merely begins like one, so
    // the target has to be judged again after the redirect, by the end of its name.
    server.serve("/moved", {.status = 302, .headers = {{"Location", foreign}}});
    server.serve("/config", {.body = toJson(Value::record({{"playerURL", server.trustedUrl("/moved")}}))});
    server.serve("/policy", {.body = toJson(Value::record({{"c", server.trustedUrl("/config")}}))});

    const auto app = play("progressive");
    waitForErrorScreen(desktop);
    EXPECT_TRUE(eventually([&] { return reports(7001) == 1; }));
    // Shows that the app got as far as the redirect; otherwise the empty log below would prove
    // nothing.
    EXPECT_THAT(server.targets(), Contains("/moved"));
    EXPECT_THAT(desktop.requests("/modules/"), IsEmpty());
    EXPECT_FALSE(runtime::readFile(desktop.storagePath("vantor.so")));
}

TEST_F(PlayerAppPolicy, AKillOrderPromptsAndExitsWhateverIsLaunchedMeanwhile)
{
    server.serve("/policy", {.body = R"({"k": 1})"});
    const auto app = play("progressive");
    const auto prompt = waitForPrompt("Error");
    // The running app takes this launch over even while it prompts, and must not act on it.
    EXPECT_EQ(desktop.play("adaptive")->waitForExit(), 0);

    prompt.activate();
    prompt.hitKey("Return");
    EXPECT_EQ(app->waitForExit(), 0);
    // The policy came from the test's own server, so nothing at all may show here, neither from
    // the first launch nor from the second.
    EXPECT_THAT(startUpRequests(desktop), IsEmpty());
}

TEST_F(PlayerAppPolicy, ADismissedOptionalUpdateGoesOn)
{
    server.serve("/policy", {.body = R"({"p": 1})"});
    const auto app = play("progressive");
    const auto prompt = waitForPrompt("Update available");
    // Closing the prompt counts as declining, after which the start continues to the video.
    prompt.close();
    desktop.waitForMovingPicture();
}

/// libcurl and librtmp are loaded by name while the app starts. Where one is missing, the user sees what a missing
/// network shows, the same errors are reported, and the app still ends when it is closed.
struct PlayerAppWithoutALibrary : Test {
    // The preloaded object acts on the app alone, and MISSING_LIBRARIES tells it which library to
    // withhold.
    std::unique_ptr<ChildProcess> playWithout(std::string_view sample, const char* library)
    {
        return desktop.start(desktop.origin().launchString(sample),
            {{"LD_PRELOAD", buildFolder() + "/tests/missing-libraries.so"}, {"MISSING_LIBRARIES", library}});
    }

    /// The error panel that the start ends in. The window is closed then.
    Screenshot panelOf(std::unique_ptr<ChildProcess> app, const std::string& name)
    {
        const auto panel = waitForErrorScreen(desktop);
        panel.save("app-without-" + name);
        // Ending the app here lets a test call this twice in a row, with the second launch
        // starting a process of its own.
        desktop.window().close();
        EXPECT_EQ(app->waitForExit(), 0) << app->errors();
        return panel;
    }

    /// The codes of the errors reported from the first report on, in the order of the codes. The reports of one
    /// failure go out at once, each on its own connection, so the origin logs them in the order in which they arrive.
    std::vector<std::string> errorsReportedSince(std::size_t first)
    {
        constexpr std::string_view MARK = "control_id=error_";
        const auto reports = desktop.requests(MARK);
        std::vector<std::string> codes;
        // An offset beyond the end is undefined for subspan, so it is capped; with too few reports
        // the result is empty.
        for (const auto& report : std::span(reports).subspan(std::min(first, reports.size()))) {
            // "control_id=error_3008&x=1" gives "3008". If the code ends the target, find returns
            // npos and the rest is taken whole.
            const auto code = report.substr(report.find(MARK) + MARK.size());
            codes.push_back(code.substr(0, code.find('&')));
        }
        std::ranges::sort(codes);
        return codes;
    }

    Desktop desktop;
};

TEST_F(PlayerAppWithoutALibrary, HttpFailsAsWithoutANetwork)
{
    // The first run fails by an address that does not answer and sets the standard; the second
    // must give the same panel, pixel for pixel.
    const auto policy = encodeUriComponent("http://offline.ordwyn.localhost:1/policy.json");
    const auto offline = panelOf(desktop.play("progressive", "&policy=" + policy), "network");
    EXPECT_TRUE(panelOf(playWithout("progressive", "libcurl.so.4"), "libcurl").changesSince(offline).empty());
}

TEST_F(PlayerAppWithoutALibrary, RtmpFailsAsWithoutItsServers)
{
    constexpr Origin::Cdn CDNS[]{Origin::Cdn::Primary, Origin::Cdn::Secondary};
    for (const auto cdn : CDNS)
        desktop.origin().kill(cdn);
    // Each of the two suppliers fails to connect, and then the item gives up with one more 3008 and a 3024.
    const std::vector<std::string> ALL_FAILED{"3008", "3008", "3008", "3024"};
    const auto down = panelOf(desktop.play("rtmp"), "servers");
    // The app has had the answers to its reports when it ends, and the origin logs each a moment after.
    ASSERT_TRUE(eventually([&] { return errorsReportedSince(0) == ALL_FAILED; }))
        << runtime::join(errorsReportedSince(0), " ");
    // With the servers back, the second run can fail only for want of the library. The wait above
    // keeps late reports of the first run from being counted in the second.
    for (const auto cdn : CDNS)
        desktop.origin().restart(cdn);

    EXPECT_TRUE(panelOf(playWithout("rtmp", "librtmp.so.1"), "librtmp").changesSince(down).empty());
    // Skips the four reports of the first run, so exactly four new ones with the same codes are
    // needed.
    EXPECT_TRUE(eventually([&] { return errorsReportedSince(ALL_FAILED.size()) == ALL_FAILED; }))
        << runtime::join(errorsReportedSince(ALL_FAILED.size()), " ");
}

} // namespace
} // namespace support
