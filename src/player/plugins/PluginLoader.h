#pragma once

#include "core/EventHandler.h"
#include "player/plugins/ILoader.h"

#include <map>

namespace player {

class IComponent;
class ModuleLoaderEvent;

/// Its types are also the names of host events.
class PluginLoaderEvent final : public runtime::Event {
public:
    static constexpr std::string_view PLUGIN_LOADED = "pluginLoaded";
    static constexpr std::string_view PLUGIN_LOAD_FAILED = "pluginLoadFailed";
    static constexpr std::string_view UNSUPPORTED_PLUGIN_REJECTED = "unsupportedPluginRejected";
    static constexpr std::string_view PLUGIN_UNLOADED = "pluginUnloaded";

    PluginLoaderEvent(std::string_view type, std::shared_ptr<IComponent> component, std::string url);

    /// The plug-in that came or went; null when there is none.
    const std::shared_ptr<IComponent> component;
    const std::string url;
};

/// Loads plug-ins one at a time, the most recently asked for first, and owns those that it accepts: the
/// components that are a display object or have a view. Placing, registering and destroying them is the
/// listener's work.
class PluginLoader final : public ILoader {
public:
    explicit PluginLoader(std::shared_ptr<ILoader> inner);

    void loadPlugin(const std::string& url) override;
    /// Does not wait for, or stop, a load of the same URL.
    void unloadPlugin(const std::string& url) override;
    /// Lets go of the inner loader without destroying it.
    void destroy() override;

private:
    void onCreated() override;
    void onModuleLoaded(const ModuleLoaderEvent& event);
    void onModuleFailed(const ModuleLoaderEvent& event);
    void onModuleUnloaded(const ModuleLoaderEvent& event);
    std::shared_ptr<IComponent> takePlugin(const std::string& url);
    void loadNext();

    std::shared_ptr<ILoader> _inner;
    core::EventHandler _listeners;
    std::map<std::string, std::shared_ptr<IComponent>> _plugins;
    std::vector<std::string> _queue;
    bool _loading = false;
};

} // namespace player
