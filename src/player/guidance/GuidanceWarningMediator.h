#pragma once

#include "player/context/ComponentMediator.h"
#include "runtime/base/Timeout.h"

namespace player {

class GuidanceControlsMediator;
class GuidanceWarning;
class PlayerMediator;

/// Shows the guidance banner beside the play button while the player waits for the viewer, or once over a
/// playlist that has started by itself, and turns presses of its padlock into locking and unlocking.
class GuidanceWarningMediator final : public ComponentMediator {
public:
    static constexpr std::string_view COMPONENT_NAME = "vantor.guidanceWarning";
    /// Playback must last this long before the banner shows over it.
    static constexpr runtime::Milliseconds VISIBILITY_TIMEOUT = 100ms;
    static constexpr runtime::Milliseconds DEFAULT_GUIDANCE_DURATION = 10s;

    explicit GuidanceWarningMediator(std::shared_ptr<ApplicationContext> context);

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    std::shared_ptr<ObservableSprite> observableSprite() const override;
    const std::shared_ptr<GuidanceWarning>& view() const { return _view; }

    /// How long the banner stays over the picture. One that shows begins its wait anew.
    void setGuidanceDuration(runtime::Milliseconds duration);

protected:
    void onCreated() override;
    void bind() override;
    void onResize() override;
    void onUIOptionsChange() override { setVisibilityAndPosition(); }
    void onExternalPropertiesChange() override { setVisibilityAndPosition(); }
    void onDPIchange() override;

private:
    void onPlaylist(const std::shared_ptr<Playlist>& playlist);
    void onPlayerState(const std::string& state);
    bool autoplay() const;

    void setVisibilityAndPosition();
    void showForState();
    void showWhenReady();
    void onStateBindingTimer();
    void showGuidance(bool continuousPlay, bool showPadlock = false, bool enableAccessibility = true);
    void resetViewElements();
    void startHideTimer();
    void onHideGuidanceTimerComplete();
    void onFadedOut();

    void position();
    void positionCTAGuidance();
    void positionContinuousPlayGuidance();

    void onPadlockClick();
    void onGuidanceLock();
    void onGuidanceUnlock() { openForms(); }
    void openForms();

    const std::shared_ptr<GuidanceWarning> _view;
    std::weak_ptr<PlayerMediator> _player;
    std::weak_ptr<GuidanceControlsMediator> _guidanceControls;
    std::string _playerState;
    runtime::Milliseconds _guidanceDuration = DEFAULT_GUIDANCE_DURATION;
    runtime::Timeout _hideGuidanceTimer;
    runtime::Timeout _stateBindingTimer;
    bool _hasGuidance = false;
    bool _guidanceHasBeenViewed = false;
};

} // namespace player
