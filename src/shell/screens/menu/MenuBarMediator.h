#pragma once

#include "core/EventHandler.h"
#include "shell/mediators/PlayerBridgeMediator.h"

namespace runtime {
class Stage;
}

namespace shell {

class ConfigurationFile;
class INativeExtensionMediator;
class LaunchParametersMediator;
class MenuBar;

/// Shows the menu bar over the player: always for audio, with the controls for video, and never after a critical
/// error. Only the bar's alpha changes, so its buttons also act while it cannot be seen.
class MenuBarMediator final : public PlayerBridgeMediator {
public:
    MenuBarMediator(std::weak_ptr<runtime::Stage> container, std::weak_ptr<bridge::IShellBridge> playerBridge,
        std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
        std::shared_ptr<LaunchParametersMediator> launchParameters,
        std::shared_ptr<ConfigurationFile> configurationFile);

    /// Until the player's interface next changes its state.
    void hide();
    void destroy() override;

protected:
    void onCreated() override;
    void handlePlayerEvent(std::string_view type, const runtime::Value& data) override;

private:
    void sizeView();
    void onPlaylistLoaded(const runtime::Value& playlist);
    void onInterfaceActive(bool active);
    void onCriticalError();
    void onWaiting();
    void onOptionsSelect();
    void onCastSelect();
    void showAtOnce(bool shown);

    const std::weak_ptr<runtime::Stage> _container;
    const std::shared_ptr<INativeExtensionMediator> _device;
    const std::shared_ptr<LaunchParametersMediator> _launchParameters;
    const std::shared_ptr<ConfigurationFile> _configurationFile;
    const std::shared_ptr<MenuBar> _view;
    core::EventHandler _containerEvents;
    core::EventHandler _viewEvents;

    std::optional<bool> _uiActive;
    runtime::Value _currentTime = 0;
    bool _isAudio = false;
    bool _isErrorState = false;
};

} // namespace shell
