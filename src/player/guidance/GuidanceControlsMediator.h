#pragma once

#include "core/EventHandler.h"
#include "player/context/ComponentMediator.h"

namespace runtime {
class KeyEvent;
}

namespace player {

class ExternalEvent;
class GuidanceControls;
class PlayerMediator;

/// Leads the viewer through the guidance forms while the player is blocked, or leaves that to the host
/// where the forms are unwanted or have no room. The host owns the PIN: the digits go to it and nowhere else.
class GuidanceControlsMediator : public ComponentMediator {
public:
    static constexpr std::string_view COMPONENT_NAME = "vantor.guidanceControls";
    /// On a lower display the host is asked to show its own guidance.
    static int REQUIRED_HEIGHT();

    using ComponentMediator::ComponentMediator;

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    std::shared_ptr<ObservableSprite> observableSprite() const override;
    const std::shared_ptr<GuidanceControls>& view() const { return _view; }

    /// The next block comes from the padlock, so its forms lock or unlock rather than play.
    void setLockClicked(bool clicked) { _lockClicked = clicked; }

protected:
    void onCreated() override;
    void onResize() override;
    void onUIOptionsChange() override;

    void setView(std::shared_ptr<GuidanceControls> view);

private:
    /// What a right PIN leads to.
    enum class Goal { None, Play, Unlock };

    void onAddedToStage();
    void onPlaylist(const std::shared_ptr<Playlist>& playlist);
    void onPlayerState(const std::string& state);
    void openForms(bool lockClicked);
    void askHostForGuidance(bool lockClicked);

    void onClick(const runtime::Event& click);
    void onContinue();
    void onTurnOn();
    void onPlayWithoutLock();
    void onInfoLink();
    void onForgottenPin();
    void onActivateAndPlay() { setUpPin(true); }
    void onActivateAndLock() { setUpPin(false); }
    void onEnterPinToPlay() { verify(Goal::Play); }
    void onEnterPinToUnlock() { verify(Goal::Unlock); }
    void onBackspace();
    void onCancel() { onCloseForm(false); }
    void onKeyDownEscape(const runtime::KeyEvent& event);
    void onBackPress(runtime::Event& request);

    void onHostCall(const ExternalEvent& call);
    void onVerified(bool isRight);
    void onSoftKeyboardActivate(double keyboardHeight);
    void onSoftKeyboardDeactivate();
    void onKeyDownEnter(const runtime::KeyEvent& event);

    void skipGuidance();
    void setUpPin(bool thenPlay);
    void verify(Goal goal);
    void playFromCta();
    void requestLink(std::string_view type);
    void leaveFullScreen();
    void onCloseForm(bool success = true);

    std::shared_ptr<GuidanceControls> _view;
    std::weak_ptr<PlayerMediator> _mediaPlayer;
    std::shared_ptr<Playlist> _playlist;
    core::EventHandler _viewListeners;
    core::EventHandler _stageListeners;
    /// The overlay's resting place, while a soft keyboard shows.
    std::optional<double> _softKeyboardOffset;
    /// Of the last "verify", until its positive answer or the end of the block.
    Goal _awaitedVerification = Goal::None;
    bool _blocked = false;
    bool _lockClicked = false;
};

} // namespace player
