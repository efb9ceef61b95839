#include "player/plugins/PluginLoader.h"

#include "player/context/IComponent.h"
#include "player/plugins/ModuleLoader.h"
#include "runtime/display/DisplayObject.h"

namespace player {

namespace {

bool isUsable(const std::shared_ptr<IComponent>& plugin)
{
    try {
        return plugin && (dynamic_cast<runtime::DisplayObject*>(plugin.get()) || plugin->observableSprite());
    } catch (const std::exception&) {
        // Thrown on, the plug-in's failure would leave the queue, and a playlist that waits for it, stuck.
        return false;
    }
}

} // namespace

PluginLoaderEvent::PluginLoaderEvent(std::string_view type, std::shared_ptr<IComponent> component, std::string url)
    : Event(type)
    , component(std::move(component))
    , url(std::move(url))
{
}

PluginLoader::PluginLoader(std::shared_ptr<ILoader> inner)
    : _inner(std::move(inner))
    , _listeners(_inner)
{
}

void PluginLoader::onCreated()
{
    _listeners.add(ModuleLoaderEvent::MODULE_LOADED, {this, &PluginLoader::onModuleLoaded});
    _listeners.add(ModuleLoaderEvent::MODULE_LOAD_FAILED, {this, &PluginLoader::onModuleFailed});
    _listeners.add(ModuleLoaderEvent::MODULE_UNLOADED, {this, &PluginLoader::onModuleUnloaded});
}

void PluginLoader::loadPlugin(const std::string& url)
{
    _queue.push_back(url);
    if (!_loading)
        loadNext();
}

void PluginLoader::unloadPlugin(const std::string& url)
{
    if (_inner)
        _inner->unloadPlugin(url);
}

void PluginLoader::destroy()
{
    _listeners.removeAllListeners();
    _inner = nullptr;
}

void PluginLoader::onModuleLoaded(const ModuleLoaderEvent& event)
{
    if (const auto plugin = std::dynamic_pointer_cast<IComponent>(event.data); isUsable(plugin)) {
        if (const auto replaced = takePlugin(event.url))
            dispatchEvent(PluginLoaderEvent(PluginLoaderEvent::PLUGIN_UNLOADED, replaced, event.url));
        _plugins[event.url] = plugin;
        dispatchEvent(PluginLoaderEvent(PluginLoaderEvent::PLUGIN_LOADED, plugin, event.url));
    } else {
        dispatchEvent(PluginLoaderEvent(PluginLoaderEvent::UNSUPPORTED_PLUGIN_REJECTED, nullptr, event.url));
    }
    loadNext();
}

void PluginLoader::onModuleFailed(const ModuleLoaderEvent& event)
{
    dispatchEvent(PluginLoaderEvent(PluginLoaderEvent::PLUGIN_LOAD_FAILED, nullptr, event.url));
    loadNext();
}

void PluginLoader::onModuleUnloaded(const ModuleLoaderEvent& event)
{
    dispatchEvent(PluginLoaderEvent(PluginLoaderEvent::PLUGIN_UNLOADED, takePlugin(event.url), event.url));
}

std::shared_ptr<IComponent> PluginLoader::takePlugin(const std::string& url)
{
    const auto entry = _plugins.extract(url);
    return entry ? entry.mapped() : nullptr;
}

void PluginLoader::loadNext()
{
    _loading = _inner && !_queue.empty();
    if (!_loading)
        return;
    const auto url = std::move(_queue.back());
    _queue.pop_back();
    _inner->loadPlugin(url);
}

} // namespace player
