/*
 * Takes plug-ins through loading, replacement, refusal and unloading inside a whole player. One
 * trace collects the greetings of the plug-in, the loading flag and the host events about
 * plug-ins, so a test can compare a complete story in order. storyOf() makes a host call, lets a
 * second pass on the test clock and hands back the lines gathered since the last story.
 */
#include "player/app/PluginsMediator.h"

#include "player/context/SimpleEventBus.h"
#include "player/fixtures/WholePlayerTest.h"
#include "support/ModulePublisher.h"

#include <gmock/gmock.h>

namespace player {
namespace {

using runtime::Value;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const std::string FOLDER = "http://static.ordwyn.localhost/plugins/";
const std::string GREETER = FOLDER + "greeter.so";

struct Plugins : WholePlayerTest {
    Plugins()
    {
        http.answer(GREETER, {.body = publisher.publish("greeting-plugin")});
        launch();
        for (const auto* type : {"greeter.hello", "greeter.goodbye"})
            SimpleEventBus::addEventListener(type, trace.listener([this, type] { trace.add(type); }));
        context()->bindToData(ApplicationContext::LOADING_PLUGINS,
            {trace.owner(), [this](bool loading) { trace.add(loading ? "loading" : "done"); }});
        onEvent = [this](const HostEvent& event) {
            // The first letter is left out so that both "pluginLoaded" and
            // "unsupportedPluginRejected" match.
            if (event.type.find("lugin") != std::string::npos)
                trace.add(event.type);
        };
    }

    std::vector<std::string> storyOf(std::string_view name, const Value& url)
    {
        call(name, url);
        clock.advance(1s);
        return trace.take();
    }
    int shown() const { return std::dynamic_pointer_cast<runtime::Container>(find("pluginContainer"))->childCount(); }

    // Being a member of the derived fixture, it is built after the base, whose deployment it
    // takes, and before the constructor body that publishes with it.
    support::ModulePublisher publisher{deployment};
};

TEST_F(Plugins, LoadsReplacesAndUnloads)
{
    EXPECT_THAT(storyOf("loadPlugin", GREETER), ElementsAre("loading", "greeter.hello", "pluginLoaded", "done"));
    EXPECT_THAT(http.urls("http://usage."), ElementsAre(HasSubstr("action_type=plugin_loaded&plugin_url=")));
    // Loading the same address again first ends the old instance and then starts the new one, so
    // one child remains on show.
    EXPECT_THAT(storyOf("loadPlugin", GREETER),
        ElementsAre("loading", "greeter.goodbye", "pluginUnloaded", "greeter.hello", "pluginLoaded", "done"));
    EXPECT_EQ(shown(), 1);

    EXPECT_THAT(storyOf("unloadPlugin", GREETER), ElementsAre("greeter.goodbye", "pluginUnloaded"));
    EXPECT_THAT(storyOf("unloadPlugin", GREETER), IsEmpty());
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(context()->componentRegistry().isRegistered("greeter"));
}

TEST_F(Plugins, IsLoadingUntilEveryLoadHasEnded)
{
    http.answer(FOLDER + "plain.so", {.body = publisher.publish("plain-sprite")});
    // The clock stands still after this call, so both loads overlap. That is why "loading" and
    // "done" appear once each, with "done" after the failure.
    call("loadPlugin", FOLDER + "missing.so");

    EXPECT_THAT(storyOf("loadPlugin", FOLDER + "plain.so"),
        ElementsAre("loading", "pluginLoadFailed", "done", "unsupportedPluginRejected"));
    EXPECT_EQ(describe(last("pluginLoadFailed")), R"({pluginUrl: ")" + FOLDER + R"(missing.so", error: "Unknown"})");
    EXPECT_THAT(http.urls("http://events."), ElementsAre(HasSubstr("6100"), HasSubstr("6102")));
}

TEST_F(Plugins, AsksNobodyForWhatLiesOutsideItsLocations)
{
    // Each address but the null resembles the folder yet leads elsewhere: a longer host name, the
    // host as user part before the @, dot segments, plain and percent-encoded, and another port.
    for (const Value& url : runtime::List{"http://static.ordwyn.localhost.evil.example/plugins/a.so",
             "http://static.ordwyn.localhost@evil.example/plugins/a.so", FOLDER + "../uploads/a.so",
             FOLDER + "%2e%2e/uploads/a.so", "http://static.ordwyn.localhost:81/plugins/a.so", nullptr}) {
        EXPECT_THAT(storyOf("loadPlugin", url), ElementsAre("unsupportedPluginRejected")) << url;
        EXPECT_EQ(last("unsupportedPluginRejected"), url);
    }
    EXPECT_THAT(http.urls(), Each(AnyOf(StartsWith("http://events."), StartsWith("http://usage."))));
}

TEST_F(Plugins, OneThatFailsToStartIsNotShown)
{
    // The fixture's own listener was added first, so the greeting is traced before this one
    // throws.
    SimpleEventBus::addEventListener("greeter.hello", trace.listener([] { throw std::runtime_error("No thanks"); }));

    EXPECT_THAT(storyOf("loadPlugin", GREETER), ElementsAre("loading", "greeter.hello", "pluginLoadFailed", "done"));
    EXPECT_EQ(last("pluginLoadFailed")["error"], Value("No thanks"));
    EXPECT_EQ(shown(), 0);
}

TEST_F(Plugins, EndWithThePlayerAndLeaveNoReport)
{
    // Replaces the fixture's handler and unloads while the success is still being announced. No
    // usage request may follow, so the module's address is the only one asked for.
    onEvent = [this](const HostEvent& event) {
        if (event.type == "pluginLoaded")
            unload();
    };
    EXPECT_THAT(storyOf("loadPlugin", GREETER), Contains("greeter.goodbye").Times(1));
    EXPECT_THAT(http.urls(), ElementsAre(GREETER));
}

} // namespace
} // namespace player
