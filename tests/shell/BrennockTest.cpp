/*
 * Starts the `Brennock` shell on a simulated device and checks how it fetches its policy,
 * configuration and player module, launches the player, reports usage and errors, and tears itself
 * down. HTTP answers, storage, native calls and the clock are all under the control of the
 * fixture, so a test sets the answers, calls `start` or `invoke`, and moves the clock. What the
 * player module does comes back as trace lines, which the fixture turns into `story`. Storage
 * outlives a `start`, which is how the tests tell a kept module from a downloaded one.
 */
#include "shell/Brennock.h"

#include "bridge/IShellBridge.h"
#include "bridge/NativeKeyEvent.h"
#include "runtime/base/Log.h"
#include "runtime/base/UriCoding.h"
#include "runtime/data/Files.h"
#include "shell/fixtures/Device.h"
#include "shell/screens/Buffer.h"
#include "shell/screens/ErrorView.h"
#include "support/ModulePublisher.h"

namespace shell {
namespace {

using namespace runtime;
using namespace testing;
using bridge::NativeKeyEvent;
using runtime::Value;

const std::string MODULES = "http://static.ordwyn.localhost/";
const std::string PLAYER_URL = MODULES + "player";
const std::string EVENT_LOG = "http://events.ordwyn.localhost/";
const std::string STATISTICS = "http://usage.ordwyn.localhost/";

struct Shell : Device {
    Shell()
    {
        // A changed "pe" makes the shell download the player again, as the tests of kept modules
        // show.
        servePolicy(R"({"ce": "1", "pe": "1"})");
        // A tablet's default profile is "big", whose wifi entry is "fitted", and so the launches
        // in the stories end in "as fitted".
        http.answer(CONFIG_URL, {.body = R"({
            "playerURL": "http://static.ordwyn.localhost/player", "storeURL": "http://static.ordwyn.localhost/store",
            "mediaProfiles": {"big": {"mediaset_wifi": "fitted"}}, "profiles": {"tablet": {"default": "big"}}})"});
        // The delay of one second keeps the module on its way after `start`, until a test moves
        // the clock. An answer set for the exact URL takes the place of this one and has no delay
        // unless it says so.
        http.answerPrefix(MODULES, {.body = module, .delay = 1s});
    }

    // Takes the shell down while the trace sink and the log, which are members of this fixture,
    // still exist to receive its last lines.
    ~Shell() override { stage->removeChildren(); }

    void servePolicy(std::string text) { http.answer(POLICY_URL, {.body = std::move(text)}); }

    /// As a new process would.
    void start(const std::string& pairs)
    {
        // The old shell goes first, so that what it tells and requests while stopping is cleared
        // with the rest. The stored files stay.
        stage->removeChildren();
        story.take();
        http.forgetRequests();
        stage.add<Brennock>(application);
        invoke(pairs);
    }

    void startPlaying(const std::string& pairs = "playlistUrl=a")
    {
        start(pairs);
        clock.advance(1s);
    }

    void invoke(const std::string& pairs)
    {
        application->invoke({"app://play/?" + pairs});
        clock.settle();
    }

    // Looks only at the direct children of the stage and returns null when none is of this type,
    // so the result also serves as a yes or no.
    template <class View>
    std::shared_ptr<View> shown() const
    {
        for (const auto& child : stage->children()) {
            if (const auto view = std::dynamic_pointer_cast<View>(child))
                return view;
        }
        return nullptr;
    }

    // Needs an error screen on the stage, since the result of `shown` is used unchecked. The
    // button is the last child of that screen.
    void tryAgain()
    {
        stage.click(*shown<ErrorView>()->children().back());
        clock.advance(1s);
    }

    support::ModulePublisher publisher{deployment};
    // One published module serves as both the player and the store edition. It is made by
    // `publisher`, which must therefore be declared before it.
    const std::string module = publisher.publish("bridged-module");
    std::string log;
    // Every line goes to the log, and those starting with "player: " also go to the story without
    // these eight characters. `log` and `sink` are declared before `tracing`, so they are still
    // there when the former sink is put back.
    TraceSink sink = [this](std::string_view line) {
        log.append(line).append("\n");
        if (line.starts_with("player: "))
            story.add(std::string(line.substr(8)));
    };
    Replacement<TraceSink> tracing{sink};
};

TEST_F(Shell, ShowsTheSpinnerUntilThePlayerHasTheFittedLaunch)
{
    // The plus sign is read as a space, so "s+1" is reported as "s%201" below.
    start("playlistUrl=a&daxSessionID=s+1");
    EXPECT_TRUE(shown<Buffer>());
    clock.advance(1s);

    EXPECT_FALSE(shown<Buffer>());
    EXPECT_THAT(story.lines(), ElementsAre("created", "from " + PLAYER_URL + " for a as fitted", "plays a as fitted"));
    EXPECT_THAT(http.urls(STATISTICS),
        ElementsAre(STATISTICS
            + "ordwyn/ordwyn/s?ns_type=hidden&app_name=ordwynmediaplayer&app_type=mobile-app&app_version=1.0.0"
              "&session_id=s%201&name=vantorair.player.page&control_id=&action_type=webintent"
              "&deviceModel=slate%2520one&isMain=true&arch=armv7l&osVersion=4.4.2&deviceType=tablet"));
    EXPECT_EQ(findHeader(http.requests().front().headers, "User-Agent"),
        "ordwynmediaplayer/1.0.0 (slate one; Android 4.4.2) OrdwynRuntime/1.0.0.0");
    EXPECT_THAT(native.logLines(), Contains("zumet: Brennock | playlistUrl:a"));
}

TEST_F(Shell, LoadsNoPlayerUntilALaunchNamesAPlaylist)
{
    // `start` would invoke with launch parameters, so the shell is added by hand and invoked
    // without any.
    stage.add<Brennock>(application);
    application->invoke();
    clock.advance(1s);
    EXPECT_FALSE(shown<Buffer>());
    EXPECT_THAT(http.urls(MODULES), IsEmpty());
    EXPECT_THAT(
        http.urls(STATISTICS), ElementsAre(HasSubstr("splashscreen.page&control_id=&action_type=nativeintent")));

    // An invocation with an empty address makes the shell ask the native side for the launch
    // parameters. The key is found in lower case too.
    native.answer("getLaunchParameters", "app://play/?playlisturl=a");
    application->invoke({""});
    clock.advance(1s);
    EXPECT_THAT(story.lines(), Contains("plays a as fitted"));
}

TEST_F(Shell, KeepsEachEditionUntilThePlayerTokenChanges)
{
    // Each call is a new start on the same storage, and returns just the module requests of that
    // start.
    const auto downloads = [&](const std::string& pairs) {
        startPlaying("playlistUrl=a" + pairs);
        EXPECT_THAT(story.lines(), Contains("plays a as fitted"));
        return http.urls(MODULES);
    };

    EXPECT_THAT(downloads(""), ElementsAre(PLAYER_URL));
    EXPECT_THAT(downloads(""), IsEmpty());
    EXPECT_THAT(story.lines(), Contains(StartsWith("from " + PLAYER_URL)));
    EXPECT_THAT(downloads("&ordwynstore=true"), ElementsAre(MODULES + "store"));
    EXPECT_TRUE(readFile(storage.pathOf("ordwynstore.so")) == module);

    // The first lacks its leading byte; the second is properly signed but holds nothing that can
    // be loaded. Either way the kept file is given up and a new one is fetched.
    for (const auto& unusable : {module.substr(1), publisher.sign("no code")}) {
        ASSERT_TRUE(replaceFile(storage.pathOf("vantor.so"), unusable));
        EXPECT_THAT(downloads(""), ElementsAre(PLAYER_URL));
    }
    servePolicy(R"({"ce": "1", "pe": "2"})");
    EXPECT_THAT(downloads(""), ElementsAre(PLAYER_URL));
    // With nowhere to keep the module, the shell still plays from the download, but has to fetch
    // it at each start.
    storage.makeUnusable();
    EXPECT_THAT(downloads(""), ElementsAre(PLAYER_URL));
}

TEST_F(Shell, ReportsEachBadModuleAndNeitherStartsNorKeepsIt)
{
    auto tampered = module;
    tampered[tampered.size() / 2] ^= 1;
    // The cases are one flipped bit, a missing file, an empty body, signed bytes that are no code,
    // and a signed module that loads but is not a player.
    const std::vector<support::HttpAnswer> answers{{.body = tampered}, {.status = 404}, {.body = ""},
        {.body = publisher.sign("no code")}, {.body = publisher.publish("plain-sprite")}};

    http.answer(PLAYER_URL, answers.front());
    start("playlistUrl=a&daxSessionID=../s");
    for (const auto& answer : answers) {
        http.answer(PLAYER_URL, answer);
        tryAgain();
        ASSERT_TRUE(shown<ErrorView>());
    }
    EXPECT_THAT(story.lines(), IsEmpty());
    EXPECT_FALSE(readFile(storage.pathOf("vantor.so")));
    // The first start and the five retries each send one report, six in all. The slash in the
    // session "../s" is encoded, so it cannot add a segment to the path of the report.
    EXPECT_THAT(http.urls(EVENT_LOG),
        AllOf(SizeIs(answers.size() + 1),
            Each(StartsWith(EVENT_LOG
                + "e/corrabine/slate%20one/ordwynmediaplayer/1.0.0/unknown/..%2Fs/error/"
                  "%7B%20code%3A%207001%20%7D?cb="))));

    // A new launch replaces the error screen and loads again without a click on the button.
    http.answer(PLAYER_URL, {.body = module});
    invoke("playlistUrl=b");
    EXPECT_FALSE(shown<ErrorView>());
    EXPECT_THAT(story.lines(), Contains("plays b as fitted"));
}

TEST_F(Shell, FollowsTheModuleOnlyWithinTheTrustedDomainsAndKeepsTheOneItHas)
{
    // This host begins with the expected domain name but ends in another, so a comparison of
    // beginnings alone would accept it.
    const std::string FOREIGN = "http://ordwyn.localhost.example/";
    http.answerPrefix(FOREIGN, {.body = module});
    startPlaying();
    servePolicy(R"({"ce": "1", "pe": "2"})");
    http.answer(PLAYER_URL, support::HttpAnswer::redirect(FOREIGN + "player"));

    startPlaying();
    EXPECT_TRUE(shown<ErrorView>());
    EXPECT_THAT(story.lines(), IsEmpty());
    EXPECT_THAT(http.urls(FOREIGN), IsEmpty());
    // A failed update leaves the earlier file as it was.
    EXPECT_TRUE(readFile(storage.pathOf("vantor.so")) == module);

    // The new token is kept, so the next start finds the kept module current.
    startPlaying();
    EXPECT_THAT(http.urls(MODULES), IsEmpty());
    EXPECT_THAT(story.lines(), Contains("plays a as fitted"));

    // Another new token forces a download, and this time the redirect stays within the domain and
    // is followed.
    servePolicy(R"({"ce": "1", "pe": "3"})");
    http.answer(PLAYER_URL, support::HttpAnswer::redirect(MODULES + "moved"));
    startPlaying();
    EXPECT_THAT(http.urls(MODULES), ElementsAre(PLAYER_URL, MODULES + "moved"));
    EXPECT_THAT(story.lines(), Contains("plays a as fitted"));
}

TEST_F(Shell, AConfigurationWithoutAModuleFailsAgainAtEachRetry)
{
    // The configuration arrives but names no player address. The start and the retry each report
    // the failure, which makes two.
    http.answer(CONFIG_URL, {.body = "{}"});
    start("playlistUrl=a");
    tryAgain();
    EXPECT_TRUE(shown<ErrorView>());
    EXPECT_THAT(http.urls(EVENT_LOG), SizeIs(2));
}

TEST_F(Shell, ALaunchBeforeTheConfigurationOnlyReplacesTheStore)
{
    http.answer(POLICY_URL, {.status = 500});
    start("playlistUrl=a");
    // While the policy is missing, a launch neither requests anything again nor reports a second
    // error; its parameters just wait for the next attempt.
    invoke("playlistUrl=b");
    EXPECT_THAT(http.urls(EVENT_LOG), ElementsAre(HasSubstr("7000")));
    EXPECT_THAT(http.urls(MODULES), IsEmpty());

    // A policy without any tokens is enough to go on, and the player then gets the latest
    // playlist, b.
    servePolicy("{}");
    tryAgain();
    EXPECT_FALSE(shown<ErrorView>());
    EXPECT_THAT(story.lines(), Contains("plays b as fitted"));
}

TEST_F(Shell, LaterLaunchesShareOneLoadAndOnePlayer)
{
    start("playlistUrl=a");
    // The second launch arrives during the download. It joins that load, and the player is made
    // once, for b alone.
    invoke("playlistUrl=b");
    clock.advance(1s);
    EXPECT_THAT(http.urls(MODULES), SizeIs(1));
    EXPECT_THAT(story.take(), ElementsAre("created", EndsWith("for b as fitted"), "plays b as fitted"));

    native.takeCalls();
    // Only c leads to a new play: the first names the playlist already playing, the second names
    // none, and the last is empty.
    for (const auto pairs : {"playlistUrl=b&lang=cy", "lang=cy", "playlistUrl=c", "playlistUrl="})
        invoke(pairs);
    EXPECT_THAT(story.take(), ElementsAre("plays c as fitted"));
    EXPECT_THAT(native.calls(), Contains("removeNotificationBar()"));
}

TEST_F(Shell, TheLaunchCanSwitchOffOrRedirectEitherLogger)
{
    const struct {
        std::string pairs;
        std::vector<std::string> beacons;
    } cases[] = {
        {"noTracking=true&enableDaxReporting=true", {}},
        {"noTracking=false&enableDaxReporting=false", {EVENT_LOG + "e/corrabine/"}},
        {"enablePexaReporting=TRUE&enablestats=", {STATISTICS}},
        {"customDAXURL=http://a.ordwyn.localhost/s?x=1&customPexaBaseURL=http://b.ordwyn.localhost//",
            {"http://a.ordwyn.localhost/s?x=1&ns_type=", "http://b.ordwyn.localhost/corrabine/"}},
    };
    // The failed module brings out the error report, so both loggers have something to send, and
    // without a delay `start` is enough to get there.
    http.answer(PLAYER_URL, {.status = 500});
    for (const auto& [pairs, beacons] : cases) {
        start("playlistUrl=a&" + pairs);
        auto urls = http.urls();
        // Leaves only the beacons, in the order sent: usage at launch comes before the error
        // report.
        std::erase_if(
            urls, [](const auto& url) { return url == POLICY_URL || url == CONFIG_URL || url == PLAYER_URL; });
        std::vector<Matcher<std::string>> expected;
        for (const auto& beacon : beacons)
            expected.push_back(StartsWith(beacon));
        EXPECT_THAT(urls, ElementsAreArray(expected)) << pairs;
    }
}

TEST_F(Shell, NeverLogsASignInToken)
{
    // The second text lacks a colon and cannot be parsed, so the token cannot be taken out of it
    // as a field; it still must not appear in the log. The log is not cleared between the two
    // starts and covers both.
    for (const auto playlist :
        {R"({"items": [{"vpid": "v1", "samltoken": "SECRET"}]})", R"({"v1" "samltoken": "SECRET")"})
        startPlaying("pObj=" + encodeUriComponent(playlist));
    EXPECT_THAT(log, AllOf(HasSubstr(R"(pObj:{"items":[{"vpid":"v1"}]})"), Not(HasSubstr("SECRET"))));
}

TEST_F(Shell, TearsDownInsideThePlayersOwnEvent)
{
    startPlaying();
    story.take();
    // The whole teardown happens before `dispatchEvent` returns, while the player is still among
    // the callers, and so the exit code can be read at once.
    stage->dispatchEvent(
        bridge::CallEvent(bridge::CallEvent::CALL_EXTERNAL, "", Value::record({{"type", "playlistEnded"}})));

    EXPECT_EQ(clock.exitCode(), 0);
    EXPECT_THAT(story.take(), ElementsAre("stops", "unloaded"));
    EXPECT_THAT(std::vector(native.calls().end() - 6, native.calls().end()),
        ElementsAre("setWindowFocusListener(false)", "removeNotificationBar()", "relinquishAudioFocus()",
            "relinquishAudioFocus()", "acquireWakeLock()", "removeNotificationBar()"));

    native.takeCalls();
    // The key listener went with the shell, so a key pressed now reaches nothing native.
    stage->dispatchEvent(NativeKeyEvent());
    EXPECT_THAT(native.calls(), IsEmpty());
}

TEST_F(Shell, AListenerKeepsTheAppOpenUnlessItIsTerminated)
{
    startPlaying();
    // A request that can be cancelled is cancelled, which keeps the app open. For one that cannot,
    // the listener stops the event from going further, and the app must exit nonetheless.
    stage->addEventListener(NativeKeyEvent::BACK_OR_EXIT, story.listener([](Event& request) {
        request.cancelable() ? request.preventDefault() : request.stopImmediatePropagation();
    }));
    stage->dispatchEvent(NativeKeyEvent());
    EXPECT_FALSE(clock.exitCode());

    application->terminate();
    EXPECT_EQ(clock.exitCode(), 0);
    // The player is unloaded once, although two requests to leave were made.
    EXPECT_EQ(story.count("unloaded"), 1);
}

TEST_F(Shell, LeavingTheErrorScreenExitsEvenWhenTheTeardownFails)
{
    http.answer(POLICY_URL, {.status = 500});
    start("playlistUrl=a");
    // Makes one native call of the teardown fail; the failure is logged and the exit still
    // follows.
    native.fail("acquireWakeLock");
    application->setActive(false);
    EXPECT_EQ(clock.exitCode(), 0);
    EXPECT_THAT(log, HasSubstr("error cleaning up"));
}

} // namespace
} // namespace shell
