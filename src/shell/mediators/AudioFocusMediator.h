#pragma once

#include "core/EventHandler.h"
#include "shell/mediators/PlayerBridgeMediator.h"

namespace runtime {
class NativeStatusEvent;
class Stage;
} // namespace runtime

namespace shell {

class INativeExtensionMediator;

/// Makes way for other apps' sound: it ducks, pauses for a while, or ends the app.
class AudioFocusMediator final : public PlayerBridgeMediator {
public:
    /// What a duck ends in, whatever the volume was before it.
    static constexpr double FULL_VOLUME = 0.7;
    static constexpr double DUCKED_VOLUME = 0.1;

    AudioFocusMediator(std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
        std::weak_ptr<bridge::IShellBridge> playerBridge, std::weak_ptr<runtime::Stage> stage);

    bool requestAudioFocus();
    void relinquishAudioFocus();
    void destroy() override;

protected:
    void onCreated() override;
    void handlePlayerEvent(std::string_view type, const runtime::Value& data) override;

private:
    void onNativeStatus(const runtime::NativeStatusEvent& status);
    void onGain();
    void onDuck();
    void onTransientLoss();

    const std::shared_ptr<INativeExtensionMediator> _device;
    const std::weak_ptr<runtime::Stage> _stage;
    core::EventHandler _deviceEvents;
    bool _ducked = false;
    bool _playing = false;
    bool _shouldResume = false;
};

} // namespace shell
