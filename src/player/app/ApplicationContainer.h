#pragma once

#include "core/EventHandler.h"
#include "player/app/Layers.h"
#include "player/context/ComponentMediator.h"
#include "runtime/base/Timeout.h"

namespace bridge {
class IShellBridge;
}

namespace player {

class ExternalInterfaceManager;
class ModuleLoader;
class PluginsMediator;
class TranslationManager;
class UIActiveHelper;

/// The player's composition root: it owns the context, the host interface, the layers and every mediator.
class ApplicationContainer final : public runtime::Object {
public:
    /// The layers become the children of `main`. `loadParameters` is {url, parameters}. Without a bridge
    /// the host is the page.
    ApplicationContainer(std::weak_ptr<runtime::Stage> stage, std::weak_ptr<runtime::Sprite> main,
        const runtime::Value& loadParameters, std::weak_ptr<bridge::IShellBridge> bridge);

    /// Builds the player and tells the host, before it returns unless a translation has to be fetched.
    void start();
    /// Ends all of the player, in silence. The host may bring this about inside any event.
    void destroy();

    /// Null until the player is built.
    const std::shared_ptr<PluginsMediator>& pluginsMediator() const { return _pluginsMediator; }

private:
    static constexpr auto HOST_POLL_INTERVAL = 50ms;
    static constexpr auto RESEND_DELAY = 1s;

    void applyLaunchParameters();
    void build();
    void setUpDisplay(const std::shared_ptr<runtime::Stage>& stage);
    void connectHost();
    void addMediators(const std::shared_ptr<runtime::Stage>& stage, const std::shared_ptr<runtime::Sprite>& main);
    void addPlugins();
    void addControls();

    /// Constructs a mediator from the context and these arguments, starts it and keeps it.
    template <class Mediator, class... Arguments>
    std::shared_ptr<Mediator> add(Arguments&&... arguments)
    {
        return keep(startMediator<Mediator>(_context, std::forward<Arguments>(arguments)...));
    }
    template <class Mediator>
    std::shared_ptr<Mediator> keep(std::shared_ptr<Mediator> mediator)
    {
        _mediators.push_back(mediator);
        return mediator;
    }
    /// Puts the mediator's view on top of the layer, and registers the mediator if it has a name.
    void place(const std::shared_ptr<ComponentMediator>& mediator, const Layers::Layer& layer);

    void onStageResize();
    void onUIOptions(const std::shared_ptr<UIOptions>& options);
    void reportInitialised();
    void sendInitialised();
    void checkEmbedded();
    void cancelResend();
    void tearDown();

    const std::weak_ptr<runtime::Stage> _stage;
    const std::weak_ptr<runtime::Sprite> _main;
    const std::weak_ptr<bridge::IShellBridge> _bridge;
    const std::string _moduleUrl;
    const runtime::Value _parameters;
    const std::shared_ptr<ApplicationContext> _context;

    std::shared_ptr<ExternalProperties> _externalProperties;
    std::shared_ptr<TranslationManager> _translations;
    std::shared_ptr<UIActiveHelper> _uiActiveHelper;
    std::shared_ptr<ExternalInterfaceManager> _host;
    std::optional<Layers> _layers;
    std::vector<std::shared_ptr<ComponentMediator>> _mediators;
    std::shared_ptr<ModuleLoader> _moduleLoader;
    std::shared_ptr<PluginsMediator> _pluginsMediator;
    core::EventHandler _stageListeners;
    /// Until the host is ready, and then until "initialised" is repeated.
    runtime::Timeout _reportWait;
    bool _building = false;
    bool _destroyed = false;
};

} // namespace player
