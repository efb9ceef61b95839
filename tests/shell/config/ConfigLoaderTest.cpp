/*
 * Runs the app's start, policy file first and configuration second, with canned answers from the
 * network and a clock moved by hand. Each start builds a new cookie, configuration and loader, so
 * that only persisted state passes from one start to the next. The loader's outcome and any exit
 * go into one story, which the tests compare in order and empty as they read it.
 */
#include "shell/config/ConfigLoader.h"

#include "bridge/NativeKeyEvent.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/PolicyFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/fixtures/Device.h"

#include <cmath>

namespace shell {
namespace {

using namespace testing;
using runtime::make;
using support::HttpAnswer;

struct Configuring : Device {
    Configuring()
    {
        stage->addEventListener(bridge::NativeKeyEvent::BACK_OR_EXIT, story.listener([&] { story.add("exit"); }));
        http.answer(CONFIG_URL, {.body = R"({"contact": "first"})"});
    }

    /// As a new process would, with what earlier starts have kept.
    void start(std::string policyText)
    {
        http.answer(POLICY_URL, {.body = std::move(policyText)});
        // Without this, downloadsFor would find the download of an earlier start.
        http.forgetRequests();
        const auto cookie = make<SettingsCookie>();
        configuration = make<ConfigurationFile>(cookie);
        loader = make<ConfigLoader>(make<PolicyFile>(cookie, device, stage.stage()), configuration, launch);
        for (const auto type : {ConfigLoaderEvent::COMPLETE, ConfigLoaderEvent::ERROR}) {
            loader->addEventListener(type, story.listener([&](const ConfigLoaderEvent& outcome) {
                story.add(outcome.message.empty() ? configuration->getAsString("contact") : outcome.message);
            }));
        }
        loader->load();
        clock.settle();
    }

    bool downloadsFor(std::string policyText)
    {
        start(std::move(policyText));
        return !http.urls(CONFIG_URL).empty();
    }

    std::shared_ptr<ConfigurationFile> configuration;
    std::shared_ptr<ConfigLoader> loader;
};

// The text "1" equals the number 1, so the second start reads the kept copy and still reports
// "first". A policy without a token gives nothing to compare, so it downloads even twice running.
TEST_F(Configuring, DownloadsTheConfigurationUnlessItsTokenIsUnchanged)
{
    EXPECT_TRUE(downloadsFor(R"({"ce": 1})"));
    EXPECT_FALSE(downloadsFor(R"({"ce": "1"})"));
    EXPECT_TRUE(downloadsFor(R"({"ce": "2"})"));
    EXPECT_TRUE(downloadsFor("{}"));
    EXPECT_TRUE(downloadsFor("{}"));
    EXPECT_THAT(story.take(), AllOf(SizeIs(5), Each("first")));
}

TEST_F(Configuring, AnInterruptedFirstRunIsMadeUpFor)
{
    http.answer(CONFIG_URL, HttpAnswer::silence());
    start(R"({"ce": "1"})");
    http.answer(CONFIG_URL, {.body = R"({"contact": "late"})"});
    // The token is the one from before, yet "late" can only come from a download: a token must not
    // count as known until its configuration has arrived.
    start(R"({"ce": "1"})");
    EXPECT_THAT(story.take(), ElementsAre("late"));
}

TEST_F(Configuring, OnlyTheConfigurationFallsBackOnItsKeptCopy)
{
    start(R"({"ce": "1"})");
    http.answer(CONFIG_URL, {.status = 500});
    // A request that fails, here with status 500, falls back on the kept "first". A policy or a
    // configuration that arrives but does not parse ends in an error instead.
    start(R"({"ce": "2"})");
    start("no JSON");
    http.answer(CONFIG_URL, {.body = "no JSON"});
    start(R"({"ce": "3"})");
    EXPECT_FALSE(make<SettingsCookie>()->policyFileStored());
    EXPECT_THAT(
        story.take(), ElementsAre("first", "first", "Error loading policy file", "Error loading configuration file"));
}

TEST_F(Configuring, FollowsOnlyTrustedAddresses)
{
    launchWith("policy=http://evil/p");
    start(R"({"c": "http://evil/c"})");
    EXPECT_THAT(http.urls(), ElementsAre(POLICY_URL, CONFIG_URL));

    // The playlist address is needed because a later launch replaces the parameters only when it
    // brings a new playlist.
    launchWith("playlistUrl=a&policy=http://a.ordwyn.localhost/p");
    http.answer("http://a.ordwyn.localhost/p", {.body = R"({"c": "http://a.ordwyn.localhost/c"})"});
    start("");
    EXPECT_THAT(http.urls(), ElementsAre("http://a.ordwyn.localhost/p", "http://a.ordwyn.localhost/c"));
}

TEST_F(Configuring, HasOneTimeLimitWhichStandsStillDuringAPrompt)
{
    start("null");
    clock.advance(30s);
    EXPECT_THAT(story.take(), ElementsAre("Timeout configuration file loading error"));

    http.answer(POLICY_URL, {.body = R"({"p": 1})", .delay = 20s});
    // The 20s for the policy and these 11s exceed the limit of 30s only together. Waiting for the
    // prompt is not counted, so 10s remain after the answer: nothing at 9999ms, the timeout 1ms
    // later, and no second report in the minute that follows.
    http.answer(CONFIG_URL, {.body = "{}", .delay = 11s});
    loader->load();
    clock.advance(10min);
    native.report("USER_PROMPT_NO");
    clock.advance(9999ms);
    EXPECT_THAT(story.take(), IsEmpty());
    clock.advance(1ms);
    EXPECT_EQ(http.pending(), 0);
    clock.advance(1min);
    EXPECT_THAT(story.take(), ElementsAre("Timeout configuration file loading error"));
}

TEST_F(Configuring, ObeysThePolicysOrders)
{
    const std::string kill =
        R"(createUserPrompt("Error", "Ordwyn Media Player is unavailable. Please try again later", 1, null, null))";
    const auto optional = AllOf(StartsWith(R"(createUserPrompt("Update available")"), EndsWith(", 2, null, null)"));
    const auto mandatory = AllOf(StartsWith(R"(createUserPrompt("Update now")"), EndsWith(", 1, null, null)"));
    // Both 1.5 and "1" for k bring the kill prompt, which ends the app on either answer and goes
    // before p. For p, true counts as 1, where "NO" carries on; with 2 even "NO" leads to the
    // market, by way of the search address when m is empty.
    const struct {
        std::string policy;
        std::string answer;
        std::vector<Matcher<std::string>> calls;
        std::string outcome;
    } cases[] = {
        {R"({"k": 1.5, "p": 2})", "USER_PROMPT_OK", {kill}, "exit"},
        {R"({"k": "1"})", "USER_PROMPT_NO", {kill}, "exit"},
        {R"({"k": 2, "p": 3})", "USER_PROMPT_OK", {}, "first"},
        {R"({"p": true})", "USER_PROMPT_NO", {optional}, "first"},
        {R"({"p": 1, "m": "market://a"})", "USER_PROMPT_OK", {optional, R"(takeUserToMarket("market://a"))"}, "exit"},
        {R"({"p": 2, "m": ""})", "USER_PROMPT_NO",
            {mandatory, R"(takeUserToMarket("market://search?q=pub:Halvering+for+the+Ordwyn"))"}, "exit"},
    };
    for (const auto& [policy, answer, calls, outcome] : cases) {
        start(policy);
        // The focus report is no answer and must be passed over. The answer comes twice to show
        // that it is acted on once.
        for (const auto& code : {std::string("WINDOW_FOCUS_LOSS"), answer, answer})
            native.report(code);
        clock.settle();
        EXPECT_THAT(native.takeCalls(), ElementsAreArray(calls)) << policy;
        EXPECT_THAT(story.take(), ElementsAre(outcome)) << policy;
    }
}

TEST_F(Configuring, ReadsPluginSetsAndLinksWhateverTheirShape)
{
    http.answer(
        CONFIG_URL, {.body = R"({"plugins": {"two": "a, b", "odd": 5}, "supported_devices": [1, {"build_model": 2}],
        "applicationLinks": [{"t": "News", "m": "market://n", "c": "0xFF0000", "mv": "4.1.2"}, null]})"});
    start("{}");
    EXPECT_THAT(configuration->getPlugins("two"), ElementsAre("a", " b"));
    EXPECT_THAT(configuration->getPlugins("odd"), IsEmpty());
    EXPECT_FALSE(configuration->getConfigMediaSet("slate one", "phone", false, "default"));

    const auto links = configuration->getApplicationLinks();
    ASSERT_EQ(links.size(), 2);
    // "4.1.2" is read as 4.1. NaN marks a number that was not given and needs its own matcher,
    // since it does not even equal itself.
    EXPECT_THAT(links[0], FieldsAre("News", std::nullopt, _, _, "market://n", 0xFF0000, IsNan(), false, 4.1, false));
    EXPECT_TRUE(std::isnan(links[1].minOSVersion));
}

} // namespace
} // namespace shell
