#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class NativeStatusEvent;
class Stage;
} // namespace runtime

namespace shell {

class INativeExtensionMediator;

/// Keeps the system's navigation bar away during video, in step with the player's controls.
class NavigationBarKeeper final : public runtime::Object {
public:
    static constexpr int SYSTEM_UI_SUPPORTED_SDK_VERSION_FROM = 11;

    NavigationBarKeeper(std::weak_ptr<runtime::Stage> stage, std::shared_ptr<INativeExtensionMediator> device);

    void onPlaylistLoaded(bool isVideo);
    void onPlaying() { _errorState = false; }
    void onInterfaceActive(bool active);
    /// The bar is not hidden again until something plays or loads.
    void onCriticalError() { _errorState = true; }
    void destroy();

protected:
    void onCreated() override;

private:
    static constexpr auto HIDE_DELAY = 500ms;
    static constexpr auto POINTER_MOVE_INTERVAL = 10ms;

    void requestHide();
    void onNativeStatus(const runtime::NativeStatusEvent& status);
    void movePointerSoon();
    void movePointer();

    const std::weak_ptr<runtime::Stage> _stage;
    const std::shared_ptr<INativeExtensionMediator> _device;
    core::EventHandler _deviceEvents;
    runtime::Timeout _pendingHide;
    runtime::Timeout _pendingMove;
    bool _supported;
    bool _videoLoaded = false;
    bool _errorState = false;
    bool _interfaceActive = false;
    bool _windowFocused = true;
    bool _waitingForFocus = false;
};

} // namespace shell
