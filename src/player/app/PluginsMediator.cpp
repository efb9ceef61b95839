/*
 * Carries each plug-in from the host's request to its place in the player and out again.
 * loadPlugin checks the URL and passes it to the loader, whose events come back to the handlers
 * here; putIn and takeOut then change the layer, the component registry and the plug-in list
 * together. Outcomes go to the host first and to the usage loggers after that. Since the host may
 * end the player while it is being told, _loader doubles as the sign of life: destroy empties it,
 * and reporting stops.
 */
#include "player/app/PluginsMediator.h"

#include "player/beacons/PexaLogger.h"
#include "player/beacons/StatsLogger.h"
#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5APICalls.h"
#include "player/kit/ObservableSprite.h"
#include "player/plugins/PluginLoader.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Log.h"
#include "runtime/base/Url.h"

#include <algorithm>

namespace player {

using runtime::Url;
using runtime::Value;

namespace {

constexpr int LOAD_FAILED = 6100;
constexpr int REJECTED = 6102;
constexpr std::string_view ERROR_TYPE = "pluginError";

// The text has to parse as a URL and lie within at least one configured location. A location that
// does not parse matches nothing, and an empty list rejects every URL.
bool isAllowed(std::string_view text)
{
    const auto url = Url::parse(text);
    return url
        && std::ranges::any_of(
            runtime::Deployment::current().texts("modules.pluginLocations"), [&](const std::string& location) {
                const auto prefix = Url::parse(location);
                return prefix && url->liesWithin(*prefix);
            });
}

// A plug-in that is itself a display object is its own view; otherwise the sprite it offers is
// used.
std::shared_ptr<runtime::DisplayObject> viewOf(const std::shared_ptr<IComponent>& plugin)
{
    if (auto itself = std::dynamic_pointer_cast<runtime::DisplayObject>(plugin))
        return itself;
    return plugin->observableSprite();
}

} // namespace

PluginsMediator::PluginsMediator(std::shared_ptr<ApplicationContext> context, std::shared_ptr<runtime::Container> layer,
    std::shared_ptr<ILoader> loader)
    : _context(std::move(context))
    , _layer(std::move(layer))
    , _loader(std::move(loader))
    , _listeners(_loader)
{
}

void PluginsMediator::onCreated()
{
    _listeners.add(PluginLoaderEvent::PLUGIN_LOADED, {this, &PluginsMediator::onLoaded});
    _listeners.add(PluginLoaderEvent::PLUGIN_LOAD_FAILED, {this, &PluginsMediator::onLoadFailed});
    _listeners.add(PluginLoaderEvent::PLUGIN_UNLOADED, {this, &PluginsMediator::onUnloaded});
    _listeners.add(PluginLoaderEvent::UNSUPPORTED_PLUGIN_REJECTED, {this, &PluginsMediator::onRejected});
    SimpleEventBus::addEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &PluginsMediator::onHostCall});
}

void PluginsMediator::loadPlugin(const std::optional<std::string>& url)
{
    // Holds this object until the call returns, since the host or a listener of the store may let
    // go of it on the way.
    const auto self = runtime::shared(this);
    if (!url || !isAllowed(*url))
        return reportRejection(url);
    // Counted before the request, so an answer that comes at once finds its load already counted.
    // A URL turned down above was never counted, whereas onRejected answers a counted request and
    // has to subtract it. The loader is read only afterwards, because telling the store may have
    // led to destroy.
    countLoads(+1);
    if (const auto loader = _loader)
        loader->loadPlugin(*url);
}

void PluginsMediator::unloadPlugin(const std::string& url)
{
    if (const auto loader = _loader)
        loader->unloadPlugin(url);
}

void PluginsMediator::destroy()
{
    SimpleEventBus::removeEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &PluginsMediator::onHostCall});
    _listeners.removeAllListeners();
    // From here on tellHost returns false, so removing the plug-ins below reports nothing. The
    // list is moved out before the loop, which leaves _plugins empty if a plug-in calls back.
    runtime::release(_loader);
    for (const auto& plugin : std::exchange(_plugins, {}))
        takeOut(plugin);
}

void PluginsMediator::onHostCall(const ExternalEvent& call)
{
    // A payload that is not text still reaches loadPlugin, which reports it as rejected; for an
    // unload it is ignored.
    const auto url = call.payload.isText() ? std::optional(call.payload.toText()) : std::nullopt;
    if (call.externalType == HTML5APICalls::LOAD_PLUGIN)
        loadPlugin(url);
    else if (call.externalType == HTML5APICalls::UNLOAD_PLUGIN && url)
        unloadPlugin(*url);
}

void PluginsMediator::onLoaded(const PluginLoaderEvent& event)
{
    try {
        putIn(event.component, event.url);
    } catch (const std::exception& error) {
        _layer->removeChild(viewOf(event.component));
        reportFailure(event.url, error.what());
    }
    // Happens on success and on failure alike, after the plug-in has been put in or its failure
    // reported.
    countLoads(-1);
}

void PluginsMediator::onLoadFailed(const PluginLoaderEvent& event)
{
    countLoads(-1);
    reportFailure(event.url, "Unknown");
}

void PluginsMediator::onRejected(const PluginLoaderEvent& event)
{
    countLoads(-1);
    reportRejection(event.url);
}

void PluginsMediator::onUnloaded(const PluginLoaderEvent& event)
{
    // Only a plug-in still in the list is taken out and reported, so a second event for the same
    // one does nothing.
    if (std::erase(_plugins, event.component) == 0)
        return;
    takeOut(event.component);
    if (tellHost(PluginLoaderEvent::PLUGIN_UNLOADED, event.url))
        PexaLogger::trackPlugin(event.url, true);
}

void PluginsMediator::putIn(const std::shared_ptr<IComponent>& plugin, const std::string& url)
{
    _plugins.push_back(plugin);
    _layer->addChild(viewOf(plugin));
    _context->registerComponent(plugin);
    if (!tellHost(PluginLoaderEvent::PLUGIN_LOADED, url))
        return;
    StatsLogger::trackAction(PLUGIN_MEDIATOR, PLUGIN_LOADED, Value::record({{"plugin_url", url}}));
    PexaLogger::trackPlugin(url);
}

void PluginsMediator::takeOut(const std::shared_ptr<IComponent>& plugin)
{
    // Asked first, since a destroyed plug-in may have let go of it.
    const auto view = viewOf(plugin);
    // An exception from the plug-in's own code is logged and goes no further, so its view and its
    // registration are still removed.
    try {
        plugin->destroy();
    } catch (const std::exception& error) {
        runtime::logError(std::string("a plug-in failed while unloading: ") + error.what());
    }
    _layer->removeChild(view);
    _context->componentRegistry().removeComponent(plugin);
}

void PluginsMediator::reportFailure(const std::string& url, std::string_view error)
{
    if (tellHost(PluginLoaderEvent::PLUGIN_LOAD_FAILED, Value::record({{"pluginUrl", url}, {"error", error}})))
        PexaLogger::logError(LOAD_FAILED, error, url, ERROR_TYPE);
}

void PluginsMediator::reportRejection(const std::optional<std::string>& url)
{
    if (tellHost(PluginLoaderEvent::UNSUPPORTED_PLUGIN_REJECTED, url))
        PexaLogger::logError(REJECTED, {}, url.value_or(""), ERROR_TYPE);
}

bool PluginsMediator::tellHost(std::string_view type, const Value& payload)
{
    if (_loader)
        ExternalEvent::send(type, payload);
    // Asked again after sending, because the host may have destroyed this object in the meantime.
    // Callers use the answer to skip their logging.
    return _loader != nullptr;
}

void PluginsMediator::countLoads(int change)
{
    // The store sees only whether a load is pending. Two requests take the count to 1 and 2; the
    // first answer leaves it at 1, still true, and the second brings it to 0 and false.
    _loadingCount += change;
    _context->dataStore().setData(ApplicationContext::LOADING_PLUGINS, _loadingCount > 0);
}

} // namespace player
