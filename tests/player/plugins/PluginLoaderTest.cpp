/*
 * Checks how plugins are queued, fetched, accepted and unloaded, using scripted http answers and
 * modules made by a publisher. Loader events and the plugins' own greetings go into one trace, so
 * their order is checked as well. The fixture acts as the application: it registers the component
 * of a loaded plugin and destroys a component that arrives with any other event. A load sets its
 * answer before asking the loader, and advancing the clock then lets the queue run.
 */
#include "player/plugins/PluginLoader.h"

#include "player/context/ApplicationContext.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/PlayerTest.h"
#include "player/plugins/ModuleLoader.h"
#include "support/ModulePublisher.h"

using namespace player;
using runtime::make;
using support::HttpAnswer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string HOME = "http://static.ordwyn.localhost/plugins/";

struct Plugins : PlayerTest {
    Plugins()
    {
        for (const auto type : {PluginLoaderEvent::PLUGIN_LOADED, PluginLoaderEvent::PLUGIN_LOAD_FAILED,
                 PluginLoaderEvent::UNSUPPORTED_PLUGIN_REJECTED, PluginLoaderEvent::PLUGIN_UNLOADED})
            loader->addEventListener(type, trace.listener([this](const PluginLoaderEvent& event) { place(event); }));
        for (const auto* type : {"greeter.hello", "greeter.goodbye"})
            SimpleEventBus::addEventListener(type, trace.listener([this, type] { trace.add(type); }));
    }

    void place(const PluginLoaderEvent& event)
    {
        // Only the last part of the address is traced, so HOME + "A" becomes "A". An address
        // without a slash would be kept whole, since npos + 1 is 0.
        trace.add(event.type() + " " + event.url.substr(event.url.rfind('/') + 1));
        // The trace entry comes first, so a greeting caused by registering or destroying follows
        // its event. Events other than a successful load may carry no component, hence the check
        // for null.
        if (event.type() == PluginLoaderEvent::PLUGIN_LOADED)
            context->registerComponent(event.component);
        else if (event.component)
            event.component->destroy();
    }

    void load(const std::string& name, HttpAnswer answer)
    {
        // The answer must be in place first, because an idle loader sends its request at once.
        http.answer(HOME + name, std::move(answer));
        loader->loadPlugin(HOME + name);
    }

    // Members are initialised in the order they are declared, so the publisher has to stand before
    // the module it publishes. All three exist before the constructor body adds its listeners.
    const support::ModulePublisher publisher{deployment};
    const std::string greeter = publisher.publish("greeting-plugin");
    const std::shared_ptr<PluginLoader> loader = make<PluginLoader>(make<ModuleLoader>());
};

TEST_F(Plugins, LoadOneAtATimeLastInFirstOut)
{
    load("A", {.body = greeter});
    // B is properly signed but isn't a module, so it fails to load. C is a real module but no
    // plugin, so it loads and is then rejected.
    load("B", {.body = publisher.sign("garbage")});
    load("C", {.body = publisher.publish("plain-sprite")});
    load("D", {.body = greeter});
    // A goes out at once because nothing else is loading. The others wait, and the latest is taken
    // first: D, C, B.
    EXPECT_THAT(http.urls(), ElementsAre(HOME + "A"));
    clock.advance(1s);

    EXPECT_THAT(http.urls(), ElementsAre(HOME + "A", HOME + "D", HOME + "C", HOME + "B"));
    EXPECT_THAT(trace.take(),
        ElementsAre("pluginLoaded A", "greeter.hello", "pluginLoaded D", "greeter.hello", "unsupportedPluginRejected C",
            "pluginLoadFailed B"));

    loader->unloadPlugin(HOME + "A");
    // The second unload is still reported, but no goodbye follows because nothing is left to
    // destroy.
    loader->unloadPlugin(HOME + "A");
    // D is loaded already, so asking for it again unloads the old one before the new one arrives.
    load("D", {.body = greeter});
    clock.advance(1s);
    EXPECT_THAT(trace.take(),
        ElementsAre("pluginUnloaded A", "greeter.goodbye", "pluginUnloaded A", "pluginUnloaded D", "greeter.goodbye",
            "pluginLoaded D", "greeter.hello"));
}

TEST_F(Plugins, NothingUntrustedIsFetchedOrRun)
{
    auto tampered = greeter;
    // One flipped bit keeps the length and changes only the content.
    tampered[tampered.size() / 2] ^= 1;
    // The other host would deliver a perfectly good plugin, so a refusal can only be due to where
    // it comes from.
    http.answerPrefix("http://evil.example/", {.body = greeter});

    // What stands before the @ is user information, so the host of this address is evil.example.
    // The next address has the right host but another port.
    loader->loadPlugin("http://static.ordwyn.localhost:x@evil.example/user");
    loader->loadPlugin("http://static.ordwyn.localhost:81/plugins/port");
    EXPECT_THAT(http.urls(), IsEmpty());
    load("tampered", {.body = tampered});
    // The first address may be fetched, but its redirect must not be followed. The last check
    // confirms that the other host was never asked.
    load("moved", HttpAnswer::redirect("http://evil.example/moved"));
    clock.advance(1s);

    EXPECT_THAT(trace.lines(),
        ElementsAre(
            "pluginLoadFailed user", "pluginLoadFailed port", "pluginLoadFailed tampered", "pluginLoadFailed moved"));
    EXPECT_THAT(http.urls("http://evil.example/"), IsEmpty());
}

TEST_F(Plugins, OneThatFailsWhenAskedForItsViewIsRejectedAndTheQueueGoesOn)
{
    struct Broken : IComponent {
        std::string componentName() const override { return "broken"; }
        std::shared_ptr<ObservableSprite> observableSprite() const override { throw std::runtime_error("no view"); }
        void destroy() override {}
        void setContext(const std::shared_ptr<ApplicationContext>&) override {}
    };
    // The test keeps the module loader in hand so that it can announce a loaded module itself,
    // with no http answer needed.
    const auto modules = make<ModuleLoader>();
    const auto plugins = make<PluginLoader>(modules);
    trace.watch(*plugins, {"unsupportedPluginRejected"});
    plugins->loadPlugin(HOME + "broken");
    plugins->loadPlugin(HOME + "next");

    // The clock isn't advanced afterwards: the rejection and the request for the next plugin both
    // happen within this dispatch, in spite of the exception.
    modules->dispatchEvent(ModuleLoaderEvent(ModuleLoaderEvent::MODULE_LOADED, make<Broken>(), HOME + "broken"));

    EXPECT_THAT(trace.lines(), ElementsAre("unsupportedPluginRejected"));
    EXPECT_THAT(http.urls(), ElementsAre(HOME + "broken", HOME + "next"));
}

} // namespace
