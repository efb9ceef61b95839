#pragma once

#include "bridge/IBridgedPlayer.h"
#include "runtime/base/Value.h"
#include "runtime/display/Sprite.h"

namespace player {

class ApplicationContainer;
class PluginsMediator;

/// The module's entry object. The player starts when it first arrives on a stage, and talks to the shell
/// if it was given a bridge by then, else to the page.
class Main final : public runtime::Sprite, public bridge::IBridgedPlayer {
public:
    /// The module's unload hook: ends the player, whoever still holds its entry object.
    static void unload();

    void setPlayerBridge(std::shared_ptr<bridge::IShellBridge> bridge) override { _bridge = bridge; }
    void setLoaderContextParams(const runtime::Value& params) override { _loadParameters = params; }

    /// Null until the player is built, and once it is unloaded.
    std::shared_ptr<PluginsMediator> pluginController() const;

private:
    void onCreated() override;
    void onAddedToStage();

    std::shared_ptr<ApplicationContainer> _container;
    std::weak_ptr<bridge::IShellBridge> _bridge;
    runtime::Value _loadParameters;
};

} // namespace player
