#pragma once

#include "core/EventHandler.h"
#include "player/context/ApplicationContext.h"

namespace runtime {
class Container;
}

namespace player {

class ExternalEvent;
class ILoader;
class PluginLoaderEvent;

/// Loads the plug-ins that the host asks for, puts them into the player and reports each outcome.
class PluginsMediator final : public runtime::EventDispatcher {
public:
    /// The control id and the action type of its usage reports.
    static constexpr std::string_view PLUGIN_MEDIATOR = "plugin_mediator";
    static constexpr std::string_view PLUGIN_LOADED = "plugin_loaded";

    PluginsMediator(std::shared_ptr<ApplicationContext> context, std::shared_ptr<runtime::Container> layer,
        std::shared_ptr<ILoader> loader);

    const std::shared_ptr<ApplicationContext>& applicationContext() const { return _context; }

    /// A URL outside the deployment's plug-in locations is rejected without a request.
    void loadPlugin(const std::optional<std::string>& url);
    void unloadPlugin(const std::string& url);
    /// Destroys every plug-in, and reports nothing from then on.
    void destroy();

private:
    void onCreated() override;
    void onHostCall(const ExternalEvent& call);
    void onLoaded(const PluginLoaderEvent& event);
    void onLoadFailed(const PluginLoaderEvent& event);
    void onRejected(const PluginLoaderEvent& event);
    void onUnloaded(const PluginLoaderEvent& event);

    void putIn(const std::shared_ptr<IComponent>& plugin, const std::string& url);
    void takeOut(const std::shared_ptr<IComponent>& plugin);
    void reportFailure(const std::string& url, std::string_view error);
    void reportRejection(const std::optional<std::string>& url);
    /// False when the player is gone afterwards.
    bool tellHost(std::string_view type, const runtime::Value& payload);
    void countLoads(int change);

    const std::shared_ptr<ApplicationContext> _context;
    const std::shared_ptr<runtime::Container> _layer;
    std::shared_ptr<ILoader> _loader;
    core::EventHandler _listeners;
    std::vector<std::shared_ptr<IComponent>> _plugins;
    int _loadingCount = 0;
};

} // namespace player
