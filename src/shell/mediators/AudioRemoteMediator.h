#pragma once

#include "core/EventHandler.h"
#include "shell/mediators/PlayerBridgeMediator.h"

namespace runtime {
class NativeStatusEvent;
}

namespace shell {

class INativeExtensionMediator;

/// Shows an audio programme on the device's remote control. The remote's keys work for video too.
class AudioRemoteMediator final : public PlayerBridgeMediator {
public:
    static constexpr int SUPPORTED_SDK_VERSION_FROM = 14;

    AudioRemoteMediator(
        std::shared_ptr<INativeExtensionMediator> nativeExtensions, std::weak_ptr<bridge::IShellBridge> playerBridge);

    bool isRemoteControlSupported() const;
    void destroy() override;

protected:
    void onCreated() override;
    void handlePlayerEvent(std::string_view type, const runtime::Value& data) override;

private:
    void onPlaylistLoaded(const runtime::Value& playlist);
    void onPlaying();
    void onPaused();
    void onNativeStatus(const runtime::NativeStatusEvent& status);
    void callForKey(std::string_view call);

    const std::shared_ptr<INativeExtensionMediator> _device;
    core::EventHandler _deviceEvents;
    std::string _currentTitle;
    bool _playing = false;
    /// The remote control was set up for the current playlist.
    bool _active = false;
};

} // namespace shell
