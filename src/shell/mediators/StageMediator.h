#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Timeout.h"
#include "shell/mediators/PlayerBridgeMediator.h"

namespace runtime {
class OrientationEvent;
class Stage;
} // namespace runtime

namespace shell {

/// Looks after the stage that the shell shares with the player: its orientation and display state, the input
/// that the player may see, and the soft keyboard.
class StageMediator final : public PlayerBridgeMediator {
public:
    /// Raised on the stage some time after the last touch: a lifted finger never rolls out of a control.
    static constexpr std::string_view ALL_INACTIVE = "uiEvent.ALL_INACTIVE";

    StageMediator(const std::shared_ptr<runtime::Stage>& stage, std::weak_ptr<bridge::IShellBridge> playerBridge,
        bool autoOrients);

    void destroy() override;

protected:
    void onCreated() override;
    void handlePlayerEvent(std::string_view type, const runtime::Value& data) override;

private:
    void arrangeForAudio(runtime::Stage& stage);
    void arrangeForVideo(runtime::Stage& stage);
    void onOrientationChanging(runtime::OrientationEvent& event);
    void onPlaying(runtime::Stage& stage);

    void onPointerMove(runtime::Event& event);
    void onPointerUp();
    void cancelInactivitySignal() { _inactivitySignal.cancel(); }
    void signalInactivity();
    void onSoftKeyboardActivate();
    void onSoftKeyboardDeactivate();

    const std::weak_ptr<runtime::Stage> _stage;
    const bool _autoOrients;
    core::EventHandler _stageEvents;
    runtime::Timeout _inactivitySignal;
    bool _isAudio = false;
    bool _holdsPointerMoves = true;
};

} // namespace shell
