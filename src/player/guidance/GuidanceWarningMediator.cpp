/*
 * Decides from the player state, the playlist and the UI options whether the warning banner shows,
 * in which form and where. New playlists, state changes and resizes pass through one decision,
 * which shows the banner, leaves it as it is or takes it away. Two timers run beside it: one
 * delays the red banner after playback begins, the other ends its showing with a fade. A click on
 * the padlock goes out on the bus as a lock or unlock event, and locking without a PIN blocks the
 * player so that the guidance forms open.
 */
#include "player/guidance/GuidanceWarningMediator.h"

#include "player/context/PlayerEvents.h"
#include "player/context/PlayerStateConstants.h"
#include "player/context/SimpleEventBus.h"
#include "player/facade/PlayerMediator.h"
#include "player/guidance/GuidanceControlsMediator.h"
#include "player/guidance/GuidanceWarning.h"
#include "player/guidance/Padlock.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/IconButton.h"
#include "player/kit/Tween.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"

#include <algorithm>

namespace player {

using runtime::PointerEvent;
using State = PlayerStateConstants;

namespace {

// In design pixels.
constexpr double PADDING = 8;
constexpr double MAX_WIDTH = 280;
constexpr double MAX_WIDTH_MINI_MODE = 600;
constexpr double MAX_WIDTH_CONTINUOUS_PLAY = 600;
constexpr double PLAY_BUTTON_SIZE = 80;
constexpr double PLAY_BUTTON_SIZE_MINI_MODE = 60;

} // namespace

GuidanceWarningMediator::GuidanceWarningMediator(std::shared_ptr<ApplicationContext> context)
    : ComponentMediator(std::move(context))
    , _view(runtime::make<GuidanceWarning>())
{
}

void GuidanceWarningMediator::onCreated()
{
    ComponentMediator::onCreated();
    SimpleEventBus::addEventListener(GuidanceEvent::LOCK, {this, &GuidanceWarningMediator::onGuidanceLock});
    SimpleEventBus::addEventListener(GuidanceEvent::UNLOCK, {this, &GuidanceWarningMediator::onGuidanceUnlock});
    _view->padlock()->addEventListener(PointerEvent::CLICK, {this, &GuidanceWarningMediator::onPadlockClick});
    _view->closeButton()->addEventListener(PointerEvent::CLICK, {this, &GuidanceWarningMediator::resetViewElements});
}

void GuidanceWarningMediator::start()
{
    ComponentMediator::start();
    const auto hold = [this](const std::shared_ptr<PlayerMediator>& player,
                          const std::shared_ptr<GuidanceControlsMediator>& guidanceControls) {
        _player = player;
        _guidanceControls = guidanceControls;
    };
    context().require<PlayerMediator, GuidanceControlsMediator>(
        {ApplicationContext::MEDIA_PLAYER, GuidanceControlsMediator::COMPONENT_NAME}, {this, hold});
}

void GuidanceWarningMediator::bind()
{
    ComponentMediator::bind();
    bindToData(ApplicationContext::PLAYLIST, {this, &GuidanceWarningMediator::onPlaylist});
    bindToData(ApplicationContext::PLAYER_STATE, {this, &GuidanceWarningMediator::onPlayerState});
}

void GuidanceWarningMediator::destroy()
{
    ComponentMediator::destroy();
    SimpleEventBus::removeEventListener(GuidanceEvent::LOCK, {this, &GuidanceWarningMediator::onGuidanceLock});
    SimpleEventBus::removeEventListener(GuidanceEvent::UNLOCK, {this, &GuidanceWarningMediator::onGuidanceUnlock});
    // Both timers call back into this object and its view, so they are stopped before the view is
    // destroyed.
    _hideGuidanceTimer.cancel();
    _stateBindingTimer.cancel();
    _view->padlock()->removeEventListener(PointerEvent::CLICK, {this, &GuidanceWarningMediator::onPadlockClick});
    _view->closeButton()->removeEventListener(PointerEvent::CLICK, {this, &GuidanceWarningMediator::resetViewElements});
    _view->destroy();
}

std::shared_ptr<ObservableSprite> GuidanceWarningMediator::observableSprite() const
{
    return _view;
}

void GuidanceWarningMediator::setGuidanceDuration(runtime::Milliseconds duration)
{
    _guidanceDuration = duration;
    // A running countdown begins again with the new length: three seconds into a wait of ten, a
    // change to five hides the banner five seconds from now. With no countdown running, the value
    // waits for the next one.
    if (_hideGuidanceTimer.pending())
        startHideTimer();
}

void GuidanceWarningMediator::onResize()
{
    setVisibilityAndPosition();
    // Needed as well, because in states such as PAUSED the decision above leaves the banner alone
    // and would not fit it to the new size.
    position();
}

void GuidanceWarningMediator::onDPIchange()
{
    // A hidden banner can wait, since showGuidance() positions it before it appears.
    if (_view->visible())
        position();
}

void GuidanceWarningMediator::onPlaylist(const std::shared_ptr<Playlist>& playlist)
{
    // A playlist with guidance makes its warning due again, even if an earlier one has been seen.
    _hasGuidance = playlist->hasGuidance();
    if (_hasGuidance)
        _guidanceHasBeenViewed = false;
    _view->setMessage(playlist->guidanceWarning());
    setVisibilityAndPosition();
}

void GuidanceWarningMediator::onPlayerState(const std::string& state)
{
    // A repeated state is ignored. A second PLAYING would otherwise take down the red banner,
    // which counts as viewed from the moment it shows.
    if (std::exchange(_playerState, state) != state)
        setVisibilityAndPosition();
}

bool GuidanceWarningMediator::autoplay() const
{
    // Until the player is known this counts as no autoplay.
    const auto player = _player.lock();
    return player && player->autoplay();
}

void GuidanceWarningMediator::setVisibilityAndPosition()
{
    if (const auto& properties = externalProperties())
        _view->padlock()->setLocked(properties->isGuidanceLocked, properties->hasGuidancePIN);
    if (_hasGuidance && uiOptions()->guidance->enabled)
        showForState();
    else
        resetViewElements();
}

void GuidanceWarningMediator::showForState()
{
    const auto& properties = *externalProperties();
    const bool pinRequired = uiOptions()->guidance->pinRequired;
    const bool controlsStayAtEnd = uiOptions()->controls->availableOnMediaEnded || displayInfo()->isFullscreen;
    // Pausing and stopping keep whatever shows, or does not show, at that moment. Waiting keeps
    // only the red form; a dark banner is taken away then.
    const bool leavesAsItIs = _playerState == State::STOPPED || _playerState == State::PAUSED
        || (_playerState == State::WAITING && _view->continuousPlay());

    // The cases are tried in order, and what fits none of them ends in the reset: playing without
    // autoplay, for example, or a full stop where the controls remain.
    if (_playerState == State::READY)
        showWhenReady();
    else if (_playerState == State::PLAYING && autoplay() && !_guidanceHasBeenViewed)
        _stateBindingTimer.start(VISIBILITY_TIMEOUT, {this, &GuidanceWarningMediator::onStateBindingTimer});
    else if (_playerState == State::FULLY_STOPPED && !controlsStayAtEnd)
        showGuidance(false, pinRequired);
    else if (_playerState == State::BLOCKED_BY_GUIDANCE)
        showGuidance(false, pinRequired && (properties.guidanceSkipped || properties.hasGuidancePIN), false);
    else if (!leavesAsItIs)
        resetViewElements();
}

void GuidanceWarningMediator::showWhenReady()
{
    // Without a PIN requirement, autoplay leaves the warning unviewed, so that it appears in red
    // once playback runs. Otherwise the dark form shows now and counts as viewed, and no red one
    // follows.
    if (!uiOptions()->guidance->pinRequired) {
        if (autoplay())
            return resetViewElements();
        _guidanceHasBeenViewed = true;
        return showGuidance(false);
    }
    // Where playback is about to start by itself, the warning waits to be shown over it.
    const bool passed = externalProperties()->guidancePassed();
    // With autoplay on but guidance not passed, the dark banner shows now, because playback will
    // not start by itself. Its padlock appears only if there is a PIN.
    _guidanceHasBeenViewed = !(passed && autoplay());
    if (_guidanceHasBeenViewed)
        showGuidance(false, passed || externalProperties()->hasGuidancePIN);
}

void GuidanceWarningMediator::onStateBindingTimer()
{
    // A change of state does not cancel this timer, so playback may have paused or ended during
    // the wait.
    if (_playerState != State::PLAYING)
        return;
    _guidanceHasBeenViewed = true;
    showGuidance(true);
}

void GuidanceWarningMediator::showGuidance(bool continuousPlay, bool showPadlock, bool enableAccessibility)
{
    // Neither the wait nor the fade of the red form may take away the form that follows it.
    Tween::removeTweens(*_view);
    // A fade cut short by the line above would leave the banner partly transparent.
    _view->setAlpha(1);
    if (!continuousPlay)
        _hideGuidanceTimer.cancel();
    else if (!_hideGuidanceTimer.pending())
        startHideTimer();

    // The order matters from here on. The padlock comes first because setContinuousPlay() lays the
    // text out around it at once; the form must be set before position(), which chooses the place
    // by it; and accessibility comes last, as only visible buttons enter the focus ring.
    _view->padlock()->setVisible(!continuousPlay && showPadlock);
    _view->setContinuousPlay(continuousPlay);
    position();
    // The dark form depends on the cta option, while the red one shows regardless.
    _view->setVisible(uiOptions()->cta->enabled || continuousPlay);
    _view->setEnableAccessibility(enableAccessibility);
}

void GuidanceWarningMediator::resetViewElements()
{
    // The wait for the red form is not stopped here; its callback tests the state for itself.
    _view->setVisible(false);
    _view->padlock()->setVisible(false);
    _view->closeButton()->setVisible(false);
    _view->setEnableAccessibility(false);
    _hideGuidanceTimer.cancel();
}

void GuidanceWarningMediator::startHideTimer()
{
    _hideGuidanceTimer.start(_guidanceDuration, {this, &GuidanceWarningMediator::onHideGuidanceTimerComplete});
}

void GuidanceWarningMediator::onHideGuidanceTimerComplete()
{
    Tween::fadeOut(*_view, {this, &GuidanceWarningMediator::onFadedOut});
    // The buttons leave the focus ring as the fade begins, not when it ends.
    _view->setEnableAccessibility(false);
}

void GuidanceWarningMediator::onFadedOut()
{
    _view->setVisible(false);
    // The opacity is restored only after hiding, so the banner does not flash up again.
    _view->setAlpha(1);
}

void GuidanceWarningMediator::position()
{
    if (_view->continuousPlay())
        positionContinuousPlayGuidance();
    else
        positionCTAGuidance();
}

void GuidanceWarningMediator::positionCTAGuidance()
{
    const bool mini = uiOptions()->miniMode->enabled;
    // The banner stands in the bottom strip, to the right of a square of this size. With a side of
    // 80 on a display of 640 by 360, x is 80, y is 280 and the width is the smaller of 560 and
    // 280.
    const int side = UXConstants::cut(mini ? PLAY_BUTTON_SIZE_MINI_MODE : PLAY_BUTTON_SIZE);
    _view->setX(side);
    _view->setY(displayInfo()->height - side);
    _view->setWidth(std::min(displayInfo()->width - side, UXConstants::cut(mini ? MAX_WIDTH_MINI_MODE : MAX_WIDTH)));
    _view->setHeight(side);
}

void GuidanceWarningMediator::positionContinuousPlayGuidance()
{
    const int margin = UXConstants::cut(PADDING);
    const auto player = _player.lock();
    _view->setX(margin);
    _view->setY((player ? player->observableSprite()->y() : 0) + margin);
    _view->setWidth(std::min(displayInfo()->width - 2 * margin, UXConstants::cut(MAX_WIDTH_CONTINUOUS_PLAY)));
    // The width has to be set first, as textHeight() measures at the present width. With a margin
    // of 8, text 40 high asks for 56, and the close button's size is the least height allowed.
    _view->setHeight(std::max<double>(_view->textHeight() + 2 * margin, UXConstants::WARNING_CLOSE_BUTTON_SIZE()));
}

void GuidanceWarningMediator::onPadlockClick()
{
    SimpleEventBus::dispatchEvent(
        GuidanceEvent(_view->padlock()->locked() ? GuidanceEvent::UNLOCK : GuidanceEvent::LOCK));
}

void GuidanceWarningMediator::onGuidanceLock()
{
    // There is nothing to lock with yet, so the forms open to let the viewer set up a PIN.
    if (!externalProperties()->hasGuidancePIN)
        return openForms();

    _view->padlock()->setLocked(true, true);
    ExternalEvent::send(HTML5EventMappings::GUIDANCE_LOCKED, runtime::Value::record({{"locked", true}}));
    // Locking takes back both ways of having got past guidance, the skip and the accepted PIN.
    const auto lock = [](ExternalProperties& properties) {
        properties.guidanceSkipped = false;
        properties.guidancePINPassed = false;
        properties.isGuidanceLocked = true;
    };
    dataStore().updateObject(ApplicationContext::EXTERNAL_PROPERTIES, {this, lock});
}

void GuidanceWarningMediator::openForms()
{
    // The mark must be set before the state changes, because the forms' mediator reads and clears
    // it when it learns of the block. Set later, it would miss this block, and the forms would
    // lead to playing.
    if (const auto guidanceControls = _guidanceControls.lock())
        guidanceControls->setLockClicked(true);
    dataStore().setData(ApplicationContext::PLAYER_STATE, std::string(State::BLOCKED_BY_GUIDANCE));
}

} // namespace player
