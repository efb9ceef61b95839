/*
 * Drives the guidance overlay from the player state: a guidance block opens the forms or asks the
 * page for its own, and the end of the block hides them. Clicks are matched to handlers by control
 * name, and these change the form, record the outcome in the external properties or send the PIN
 * to the page. The answer to a verification arrives later as a host call, and the goal noted with
 * the request decides what follows. Closing only sets the player state to ready; the binding to
 * that state then hides the overlay.
 */
#include "player/guidance/GuidanceControlsMediator.h"

#include "bridge/NativeKeyEvent.h"
#include "bridge/SoftKeyboardWrapperEvent.h"
#include "core/Utils.h"
#include "player/context/PlayerEvents.h"
#include "player/context/PlayerStateConstants.h"
#include "player/context/SimpleEventBus.h"
#include "player/facade/PlayerMediator.h"
#include "player/guidance/GuidanceControls.h"
#include "player/guidance/StarableInputField.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5APICalls.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/Control.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"
#include "runtime/display/Stage.h"

#include <map>

namespace player {

using bridge::SoftKeyboardWrapperEvent;
using runtime::KeyCode;
using runtime::KeyEvent;
using runtime::TreeEvent;
using runtime::Value;

namespace {

constexpr std::string_view LINK_REQUEST_TYPE_MANAGE_PIN = "managePIN";

} // namespace

int GuidanceControlsMediator::REQUIRED_HEIGHT()
{
    return UXConstants::cut(310);
}

void GuidanceControlsMediator::onCreated()
{
    ComponentMediator::onCreated();
    setView(runtime::make<GuidanceControls>());
}

void GuidanceControlsMediator::setView(std::shared_ptr<GuidanceControls> view)
{
    _view = std::move(view);
    _view->setVisible(false);
    _viewListeners = core::EventHandler(_view);
    _viewListeners.add(runtime::PointerEvent::CLICK, {this, &GuidanceControlsMediator::onClick});
    _viewListeners.add(TreeEvent::ADDED_TO_STAGE, {this, &GuidanceControlsMediator::onAddedToStage});
}

void GuidanceControlsMediator::start()
{
    ComponentMediator::start();
    _view->setHighlightColour(uiOptions()->colour);
    // The player arrives through a callback and is held weakly, so both places that use it lock it
    // first and do nothing if there is none.
    context().require<PlayerMediator>({ApplicationContext::MEDIA_PLAYER},
        {this, [this](const std::shared_ptr<PlayerMediator>& player) { _mediaPlayer = player; }});
    bindToData(ApplicationContext::PLAYER_STATE, {this, &GuidanceControlsMediator::onPlayerState});
    bindToData(ApplicationContext::PLAYLIST, {this, &GuidanceControlsMediator::onPlaylist});
    SimpleEventBus::addEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &GuidanceControlsMediator::onHostCall});
}

void GuidanceControlsMediator::destroy()
{
    ComponentMediator::destroy();
    // The bus is addressed statically and belongs to neither handler below, so this listener has
    // to be taken off by name.
    SimpleEventBus::removeEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &GuidanceControlsMediator::onHostCall});
    _viewListeners.removeAllListeners();
    _stageListeners.removeAllListeners();
    _view->destroy();
}

std::shared_ptr<ObservableSprite> GuidanceControlsMediator::observableSprite() const
{
    return _view;
}

void GuidanceControlsMediator::onResize()
{
    _view->setWidth(displayInfo()->width);
    _view->setHeight(displayInfo()->height);
    // The pad for entering digits shows in full screen only.
    _view->setShouldShowPINpad(displayInfo()->isFullscreen);
}

void GuidanceControlsMediator::onUIOptionsChange()
{
    _view->setHighlightColour(uiOptions()->colour);
    _view->setEnableToolTips(!uiOptions()->touchMode);
}

void GuidanceControlsMediator::onAddedToStage()
{
    // This runs once. The stage is not known before the view is added to it, and a second run
    // would build the stage handler anew.
    _viewListeners.remove(TreeEvent::ADDED_TO_STAGE, {this, &GuidanceControlsMediator::onAddedToStage});
    _stageListeners = core::EventHandler(_view->stage());
    _stageListeners.add(bridge::NativeKeyEvent::BACK_OR_EXIT, {this, &GuidanceControlsMediator::onBackPress});
    _stageListeners.add(KeyEvent::DOWN, {this, &GuidanceControlsMediator::onKeyDownEscape});
}

void GuidanceControlsMediator::onPlaylist(const std::shared_ptr<Playlist>& playlist)
{
    _playlist = playlist;
    _view->setWarning(playlist->guidanceWarning());
}

void GuidanceControlsMediator::onPlayerState(const std::string& state)
{
    // Kept for onHostCall(), which accepts the page's closing message only during a block.
    _blocked = state == PlayerStateConstants::BLOCKED_BY_GUIDANCE;
    if (!_blocked) {
        // With the goal dropped, a positive answer that comes after the block still marks the PIN
        // as passed but starts or closes nothing.
        _awaitedVerification = Goal::None;
        // A press of the padlock during the block opened nothing, and must not turn the next play into an unlock.
        _lockClicked = false;
        return _view->setVisible(false);
    }
    // The padlock's request is used up here, whichever way the guidance is shown, so it holds for
    // one block only.
    const bool lockClicked = std::exchange(_lockClicked, false);
    // Both conditions are needed. If REQUIRED_HEIGHT() gives 310, a display 300 high sends the
    // request to the page even with useFlashGuidance on.
    if (displayInfo()->height >= REQUIRED_HEIGHT() && uiOptions()->guidance->useFlashGuidance)
        openForms(lockClicked);
    else
        askHostForGuidance(lockClicked);
}

void GuidanceControlsMediator::openForms(bool lockClicked)
{
    _view->setVisible(true);
    // With a PIN in place neither the age question nor the lock choice is asked again.
    if (externalProperties()->hasGuidancePIN) {
        return _view->setState(
            lockClicked ? GuidanceControls::STATE_ENTER_PIN_AND_UNLOCK : GuidanceControls::STATE_ENTER_PIN_AND_PLAY);
    }
    // A viewer who has skipped guidance before goes straight to the lock choice. If such a viewer
    // presses the padlock, that form has no play button, and a finished PIN setup is meant to
    // lock, not play.
    const bool skipped = externalProperties()->guidanceSkipped;
    _view->setPlayAfterPGlockSetup(!lockClicked);
    _view->setPGlockFormShouldShowPlayButton(!skipped);
    _view->setState(skipped ? GuidanceControls::STATE_PG_LOCK_CHOICE : GuidanceControls::STATE_AGE_CONSENT);
}

void GuidanceControlsMediator::askHostForGuidance(bool lockClicked)
{
    // Full screen is left even if no playlist has come yet, in which case nothing is sent.
    leaveFullScreen();
    if (!_playlist)
        return;
    ExternalEvent::send(HTML5EventMappings::GUIDANCE_SHOW,
        Value::record({
            {"guidance", _playlist->guidanceWarning()},
            {"title", _playlist->title},
            {"lockClicked", lockClicked},
        }));
}

void GuidanceControlsMediator::onClick(const runtime::Event& click)
{
    using Self = GuidanceControlsMediator;
    // Exact names are looked up first. What remains is tested for the pad's prefix, and the rest
    // of the name is the text to enter: the prefix followed by "7" adds "7". Any other name is
    // ignored.
    static const std::map<std::string_view, void (Self::*)()> ACTIONS{
        {Control::AGE_CONSENT_FORM_CONTINUE, &Self::onContinue},
        {Control::PG_LOCK_FORM_TURN_ON, &Self::onTurnOn},
        {Control::PG_LOCK_FORM_PLAY, &Self::onPlayWithoutLock},
        {Control::PG_LOCK_FORM_INFO_LINK, &Self::onInfoLink},
        {Control::SETUP_PIN_FORM_ACTIVATE_AND_PLAY, &Self::onActivateAndPlay},
        {Control::SETUP_PIN_FORM_ACTIVATE_AND_LOCK, &Self::onActivateAndLock},
        {Control::ENTER_PIN_FORM_PLAY, &Self::onEnterPinToPlay},
        {Control::ENTER_PIN_FORM_UNLOCK, &Self::onEnterPinToUnlock},
        {Control::FORGOTTEN_PIN, &Self::onForgottenPin},
        {Control::PIN_PAD_BACKSPACE, &Self::onBackspace},
        {Control::AGE_CONSENT_FORM_CLOSE, &Self::onCancel},
        {Control::PG_LOCK_FORM_CLOSE, &Self::onCancel},
        {Control::SETUP_PIN_FORM_CLOSE, &Self::onCancel},
        {Control::ENTER_PIN_FORM_CLOSE, &Self::onCancel},
    };

    // A closed form stays on the screen until the end of the frame.
    if (!_view->visible())
        return;
    // The cast is to a reference, so a target that is no DisplayObject would throw std::bad_cast.
    const auto name = dynamic_cast<const runtime::DisplayObject&>(*click.target()).name();
    if (const auto action = ACTIONS.find(name); action != ACTIONS.end())
        (this->*action->second)();
    else if (name.starts_with(Control::PIN_PAD_))
        _view->addToInputTextfield(name.substr(Control::PIN_PAD_.size()));
}

void GuidanceControlsMediator::onContinue()
{
    // The error belongs to the active form, so it is set or cleared before setState() moves on to
    // the next one.
    _view->setShowError(!_view->over16ticked());
    if (_view->over16ticked())
        _view->setState(GuidanceControls::STATE_PG_LOCK_CHOICE);
}

void GuidanceControlsMediator::onTurnOn()
{
    // Turning the lock on already counts as having passed the age question. A viewer who cancels
    // the PIN setup is therefore met by the lock choice at the next block, as guidanceSkipped
    // stays set.
    _view->setState(GuidanceControls::STATE_SETUP_PIN);
    skipGuidance();
}

void GuidanceControlsMediator::onPlayWithoutLock()
{
    // The skip is recorded first, so that whatever reads the properties while playback starts
    // finds it there.
    skipGuidance();
    playFromCta();
}

void GuidanceControlsMediator::onInfoLink()
{
    requestLink(ExternalEvent::LINK_REQUEST_TYPE_PG_INFO);
}

void GuidanceControlsMediator::onForgottenPin()
{
    requestLink(LINK_REQUEST_TYPE_MANAGE_PIN);
}

void GuidanceControlsMediator::onBackspace()
{
    _view->deleteCharacterFromInputTextfield();
}

void GuidanceControlsMediator::onKeyDownEscape(const KeyEvent& event)
{
    // The stage delivers keys while the overlay is hidden too, hence the test for visibility.
    if (event.keyCode() == KeyCode::ESCAPE && _view->visible())
        onCancel();
}

void GuidanceControlsMediator::onBackPress(runtime::Event& request)
{
    // With the overlay hidden the press is left to other listeners. Otherwise it is used up here,
    // and closes the form instead of having its default effect.
    if (!_view->visible())
        return;
    request.preventDefault();
    request.stopImmediatePropagation();
    onCancel();
}

void GuidanceControlsMediator::onHostCall(const ExternalEvent& call)
{
    // The page's closing message counts only during a block, while an answer to a verification is
    // taken in any state. The payload of the closing message becomes the success reported by
    // onCloseForm().
    if (call.externalType == HTML5APICalls::GUIDANCE_CLOSED && _blocked)
        onCloseForm(core::Utils::toBoolean(call.payload));
    else if (call.externalType == HTML5APICalls::VERIFIED)
        onVerified(core::Utils::toBoolean(call.payload));
    else if (call.externalType == SoftKeyboardWrapperEvent::ACTIVATE)
        onSoftKeyboardActivate(call.payload["height"].toNumber());
    else if (call.externalType == SoftKeyboardWrapperEvent::DEACTIVATE)
        onSoftKeyboardDeactivate();
}

void GuidanceControlsMediator::onVerified(bool isRight)
{
    // A refusal that comes after the form has closed would greet the viewer at its next opening.
    if (!isRight)
        return _view->setShowError(_view->visible());

    const auto unlock = [](ExternalProperties& properties) {
        properties.isGuidanceLocked = false;
        properties.guidancePINPassed = true;
    };
    // The properties change before the goal is carried out, because onCloseForm() reads them to
    // report whether guidance is still locked.
    dataStore().updateObject(ApplicationContext::EXTERNAL_PROPERTIES, {this, unlock});
    _view->setShowError(false);

    // The goal is cleared before it is acted on, so a repeated positive answer does not play or
    // close a second time.
    const auto goal = std::exchange(_awaitedVerification, Goal::None);
    if (goal == Goal::Play)
        playFromCta();
    else if (goal == Goal::Unlock)
        onCloseForm();
}

void GuidanceControlsMediator::onSoftKeyboardActivate(double keyboardHeight)
{
    _viewListeners.add(KeyEvent::DOWN, {this, &GuidanceControlsMediator::onKeyDownEnter});
    // The resting place is noted only at the first activation, so offsets do not add up. From a y
    // of 0, a keyboard 300 high moves the overlay to -150, and a change to 200 moves it to -100,
    // not to -250.
    if (!_softKeyboardOffset)
        _softKeyboardOffset = _view->y();
    _view->setY(*_softKeyboardOffset - runtime::toInt32(runtime::roundHalfUp(keyboardHeight / 2)));
}

void GuidanceControlsMediator::onSoftKeyboardDeactivate()
{
    _viewListeners.remove(KeyEvent::DOWN, {this, &GuidanceControlsMediator::onKeyDownEnter});
    // Emptying the offset lets the next activation note a new resting place. A deactivation
    // without an activation before it moves nothing.
    if (const auto restingY = std::exchange(_softKeyboardOffset, {}))
        _view->setY(*restingY);
}

void GuidanceControlsMediator::onKeyDownEnter(const KeyEvent& event)
{
    if (event.keyCode() != KeyCode::ENTER)
        return;
    // The offset can be read without a test because this listener is added just before it is set
    // and removed just before it is emptied. It is kept here for the deactivation still to come.
    _view->setY(*_softKeyboardOffset);
    if (const auto stage = _view->stage())
        stage->setFocus(nullptr);
}

void GuidanceControlsMediator::skipGuidance()
{
    dataStore().updateObject(ApplicationContext::EXTERNAL_PROPERTIES,
        {this, [](ExternalProperties& properties) { properties.guidanceSkipped = true; }});
    ExternalEvent::send(HTML5EventMappings::GUIDANCE_SKIPPED, Value::record({{"skipped", true}}));
}

void GuidanceControlsMediator::setUpPin(bool thenPlay)
{
    // This must be a copy: enteredPin() returns a reference to the form's text, which the next
    // line clears. The field is emptied even if the PIN turns out too short.
    const auto pin = _view->enteredPin();
    _view->clearInputField();
    // With the wrong number of characters only the error shows; nothing is stored or sent.
    if (pin.size() != StarableInputField::MAX_CHARACTERS)
        return _view->setShowError(true);

    // Passed and locked are set as opposites: activating to play gives passed and unlocked,
    // activating to lock gives not passed and locked. The PIN also replaces an earlier skip.
    const auto notePin = [thenPlay](ExternalProperties& properties) {
        properties.guidanceSkipped = false;
        properties.hasGuidancePIN = true;
        properties.guidancePINPassed = thenPlay;
        properties.isGuidanceLocked = !thenPlay;
    };
    dataStore().updateObject(ApplicationContext::EXTERNAL_PROPERTIES, {this, notePin});
    ExternalEvent::send(HTML5EventMappings::SET_PIN, Value::record({{"PIN", pin}}));

    // Locking closes the forms and leaves the player ready. Playing does not close them here; they
    // go when the player state leaves the block.
    if (!thenPlay)
        onCloseForm();
    else if (const auto player = _mediaPlayer.lock())
        player->play();
}

void GuidanceControlsMediator::verify(Goal goal)
{
    // All is in order before the host hears of it, since it may answer from inside the event.
    const auto pin = _view->enteredPin();
    _view->clearInputField();
    // A second request replaces the goal of the first, so the next positive answer serves the
    // latest one.
    _awaitedVerification = goal;
    ExternalEvent::send(
        HTML5EventMappings::VERIFY, Value::record({{"verifyPIN", pin}, {"lockClicked", goal == Goal::Unlock}}));
}

void GuidanceControlsMediator::playFromCta()
{
    if (const auto player = _mediaPlayer.lock())
        player->playFromCta();
}

void GuidanceControlsMediator::requestLink(std::string_view type)
{
    leaveFullScreen();
    ExternalEvent::send(ExternalEvent::LINK_REQUEST, Value::record({{"type", type}}));
}

void GuidanceControlsMediator::leaveFullScreen()
{
    if (displayInfo()->isFullscreen)
        SimpleEventBus::dispatchEvent(runtime::Event(ControlBarEvent::REQUEST_FULLSCREEN_EXIT));
}

void GuidanceControlsMediator::onCloseForm(bool success)
{
    // The state is set first, so listeners to the closing event find the player ready. Whether
    // guidance is locked is read from the properties, which callers must have updated by then.
    dataStore().setData(ApplicationContext::PLAYER_STATE, std::string(PlayerStateConstants::READY));
    GuidanceEvent closed(GuidanceEvent::CLOSED);
    closed.locked = !externalProperties()->guidancePassed();
    closed.success = success;
    SimpleEventBus::dispatchEvent(closed);
}

} // namespace player
