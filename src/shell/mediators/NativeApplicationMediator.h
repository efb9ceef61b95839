#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Timeout.h"
#include "shell/mediators/PlayerBridgeMediator.h"
#include "shell/mediators/PlayerProtocol.h"

namespace runtime {
class Application;
class KeyEvent;
class Stage;
} // namespace runtime

namespace shell {

class AudioFocusMediator;
class INativeExtensionMediator;
class NavigationBarKeeper;

/// Ties playback to the app's life. Only audio that is playing outlasts the back key and the move to the
/// background; it shows in the notification bar, while video keeps the screen awake.
class NativeApplicationMediator final : public PlayerBridgeMediator {
public:
    /// How long the app waits for media in the background.
    static constexpr auto WAIT_TIMEOUT = 30s;

    NativeApplicationMediator(std::weak_ptr<runtime::Stage> stage,
        std::weak_ptr<runtime::Application> nativeApplication, std::weak_ptr<bridge::IShellBridge> playerBridge,
        std::shared_ptr<INativeExtensionMediator> nativeExtensionController,
        std::shared_ptr<AudioFocusMediator> audioFocusMediator);

    void destroy() override;

protected:
    void onCreated() override;
    void handlePlayerEvent(std::string_view type, const runtime::Value& data) override;

private:
    void onPlaylistLoaded(const runtime::Value& playlist);
    void onPlaying();
    void onCriticalError();
    void onCast(double position);
    void waitForMedia();
    void onWaitOver();

    void onActivate();
    void onDeactivate();
    void onKey(runtime::KeyEvent& event);

    bool isAudio() const { return _playlist && _playlist->isAudio; }
    bool isPlayingAudio() const { return isAudio() && _playing; }
    void keepScreenAwake(bool awake);
    void showTitleOfAudio();
    void requestExit();

    const std::weak_ptr<runtime::Stage> _stage;
    const std::weak_ptr<runtime::Application> _application;
    const std::shared_ptr<INativeExtensionMediator> _device;
    const std::shared_ptr<AudioFocusMediator> _audioFocus;
    const std::shared_ptr<NavigationBarKeeper> _navigationBar;
    core::EventHandler _applicationEvents;
    runtime::Timeout _waitTimer;

    std::optional<PlaylistSummary> _playlist;
    std::uint32_t _lastKeyCode = 0;
    bool _active = true;
    bool _playing = false;
    bool _playbackStarted = false;
};

} // namespace shell
