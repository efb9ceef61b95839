/*
 * Receives events from the bus, the stage and the focus ring, and passes each to the collaborator
 * that deals with it. Focus takes two hops: a request or a Tab goes to the ring, and the ring's
 * own request event then makes this class set the stage focus. Two pieces of state link separate
 * key events: whether Shift is presumed down, and where Space or Enter was pressed. Listening
 * begins in start and ends in destroy, which also gives up the collaborators.
 */
#include "player/accessibility/AccessibilityMediator.h"

#include "player/accessibility/KeyboardControl.h"
#include "player/accessibility/ScreenReader.h"
#include "player/accessibility/ScreenReaderControl.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/tooltips/ToolTip.h"
#include "player/controls/tooltips/ToolTipControl.h"
#include "player/facade/PlayerMediator.h"
#include "player/host/ExternalFocusControl.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Control.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IAccessibleComponent.h"
#include "player/kit/UXConstants.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/UIOptions.h"
#include "runtime/display/Stage.h"

namespace player {

using runtime::KeyCode;
using runtime::KeyEvent;
using runtime::release;

namespace {

// A new object is made only when none was given, so a caller can replace one collaborator and
// leave the rest to be made here.
template <class T, class... Arguments>
std::shared_ptr<T> givenOrNew(const std::shared_ptr<T>& given, const Arguments&... arguments)
{
    return given ? given : runtime::make<T>(arguments...);
}

bool activates(const KeyEvent& event)
{
    return event.keyCode() == KeyCode::SPACE || event.keyCode() == KeyCode::ENTER;
}

} // namespace

// Members are initialised in the order of their declaration, and several depend on earlier ones:
// the keyboard control takes the external focus control, the screen reader control takes the
// screen reader, and the tooltip control takes the layer and the tooltip. Reordering the fields
// would hand over null pointers. The layer is read from the member because the parameter has been
// moved from.
AccessibilityMediator::AccessibilityMediator(std::shared_ptr<ApplicationContext> context,
    std::shared_ptr<runtime::Sprite> target, const std::shared_ptr<runtime::Stage>& stage,
    const AccessibilityCollaborators& collaborators)
    : ComponentMediator(std::move(context))
    , _target(std::move(target))
    , _stage(stage)
    , _externalFocusControl(givenOrNew(collaborators.externalFocusControl))
    , _keyboardControl(givenOrNew(collaborators.keyboardControl, _externalFocusControl))
    , _screenReader(givenOrNew(collaborators.screenReader))
    , _screenReaderControl(givenOrNew(collaborators.screenReaderControl, _screenReader, stage))
    , _toolTip(givenOrNew(collaborators.toolTip))
    , _toolTipControl(givenOrNew(collaborators.toolTipControl, _target, _toolTip))
    , _listeners(stage)
    , _ringListeners(_keyboardControl)
{
}

void AccessibilityMediator::start()
{
    ComponentMediator::start();
    // The stage is held weakly and is used here without a check, so it must still exist when the
    // mediator starts.
    _stage.lock()->setShowsFocusRectangle(false);
    for (const auto& [type, listener] : busListeners())
        SimpleEventBus::addEventListener(type, listener);
    listenToStage();
    // The same event type has two meanings. From the bus or the stage it asks the ring to focus a
    // component; from the ring it says which component the stage must now focus. Hence the
    // separate handler and the separate listener set.
    _ringListeners.add(RequestFocusEvent::REQUEST, {this, &AccessibilityMediator::onKeyboardRequestFocus});
    // The player is held weakly and stays unset until this callback runs. Until then Space toggles
    // nothing.
    context().require<PlayerMediator>({ApplicationContext::MEDIA_PLAYER},
        {this, [this](const std::shared_ptr<PlayerMediator>& player) { _mediaPlayer = player; }});
}

void AccessibilityMediator::destroy()
{
    ComponentMediator::destroy();
    // The handlers use the collaborators without checking for null, so all listening must end
    // before the collaborators are released below.
    for (const auto& [type, listener] : busListeners())
        SimpleEventBus::removeEventListener(type, listener);
    _listeners.removeAllListeners();
    _ringListeners.removeAllListeners();

    release(_externalFocusControl);
    release(_keyboardControl);
    release(_screenReaderControl);
    release(_screenReader);
    release(_toolTipControl);
    release(_toolTip);
    _target.reset();
    _mediaPlayer.reset();
}

// Both start and destroy walk this table, so an entry added here is registered and removed without
// further change.
std::vector<std::pair<std::string_view, runtime::Listener>> AccessibilityMediator::busListeners()
{
    return {
        {AccessibleComponentEvent::REGISTER, {this, &AccessibilityMediator::onRegisterAccessibleComponent}},
        {AccessibleComponentEvent::DEREGISTER, {this, &AccessibilityMediator::onDeregesiterAccessibleComponent}},
        {AccessibleComponentEvent::UPDATE, {this, &AccessibilityMediator::onAccessibleComponentUpdate}},
        {ExternalFocusControl::FOCUS_ON_LAST, {this, &AccessibilityMediator::handleFocusOnLast}},
        {ExternalFocusControl::FOCUS_BEFORE_FLASH, {this, &AccessibilityMediator::handleFocusBeforeFlash}},
        {ScreenReaderAlertEvent::SAY_ALERT, {this, &AccessibilityMediator::onScreenReaderAlert}},
        {RequestFocusEvent::REQUEST, {this, &AccessibilityMediator::onRequestFocus}},
    };
}

void AccessibilityMediator::listenToStage()
{
    _listeners.add(ScreenReaderAlertEvent::SAY_ALERT, {this, &AccessibilityMediator::onScreenReaderAlert});
    _listeners.add(RequestFocusEvent::REQUEST, {this, &AccessibilityMediator::onRequestFocus});
    _listeners.add(runtime::FullScreenEvent::FULL_SCREEN, {this, &AccessibilityMediator::onFullScreenChange});
    _listeners.add(ToolTipEvent::SHOW, {this, &AccessibilityMediator::onShowToolTip});
    _listeners.add(ToolTipEvent::HIDE, {this, &AccessibilityMediator::onHideToolTip});
    _listeners.add(runtime::FocusEvent::KEY_FOCUS_CHANGE, {this, &AccessibilityMediator::onKeyFocusChange});
    _listeners.add(KeyEvent::DOWN, {this, &AccessibilityMediator::onKeyDown});
    _listeners.add(KeyEvent::UP, {this, &AccessibilityMediator::onKeyUp});
    // In the capture phase the stage sees the release before the control does, which is what
    // allows it to be withheld. A withheld release also misses onKeyUp, but that handler looks
    // only at Shift, which is never withheld.
    _listeners.add(KeyEvent::UP, {this, &AccessibilityMediator::stopStrayRelease}, runtime::Capture::Yes);
}

void AccessibilityMediator::onResize()
{
    // Invisible, but it gives the layer the size by which tooltips are kept on the display.
    GraphicsUtil::fillSprite(*_target, displayInfo()->width, displayInfo()->height, UXConstants::COLOUR_WHITE, 0);
    _toolTipControl->setDisplayInfo(displayInfo());
}

void AccessibilityMediator::onRegisterAccessibleComponent(const AccessibleComponentEvent& event)
{
    _keyboardControl->addComponent(event.component, event.tabIndex, event.insert);
}

void AccessibilityMediator::onDeregesiterAccessibleComponent(const AccessibleComponentEvent& event)
{
    // Clearing the focus can run other listeners. The local copy keeps the ring alive even if one
    // of them leads to destroy, which gives up the member.
    const auto ring = _keyboardControl;
    if (event.component && event.component->displayObject()->hasFocus())
        _stage.lock()->setFocus(nullptr);
    ring->removeComponent(event.component);
}

void AccessibilityMediator::onAccessibleComponentUpdate(const AccessibleComponentEvent& event)
{
    if (event.component)
        _screenReaderControl->updateAccessibility(*event.component);
}

void AccessibilityMediator::onScreenReaderAlert(const ScreenReaderAlertEvent& event)
{
    _screenReaderControl->sendScreenReaderAlert(event.message);
}

void AccessibilityMediator::onRequestFocus(const RequestFocusEvent& event)
{
    // The stage focus is not touched here. It changes in onKeyboardRequestFocus, when the ring
    // sends its own request.
    _keyboardControl->setFocusOn(event.component);
}

void AccessibilityMediator::onKeyboardRequestFocus(const RequestFocusEvent& event)
{
    if (const auto stage = _stage.lock())
        stage->setFocus(event.component->displayObject());
}

void AccessibilityMediator::onFullScreenChange(const runtime::FullScreenEvent& event)
{
    // Runs on entering and on leaving full screen, and the ring learns the new mode before focus
    // is asked for.
    _keyboardControl->isFullScreen = event.fullScreen();
    _externalFocusControl->focusOnFlash();
}

void AccessibilityMediator::onShowToolTip(const ToolTipEvent& event)
{
    _toolTipControl->showToolTip(event.component, event.toolTipText);
}

void AccessibilityMediator::onHideToolTip()
{
    _toolTipControl->hideToolTip();
}

void AccessibilityMediator::onKeyFocusChange(runtime::Event& event)
{
    // Cancels the runtime's own move of the focus on Tab. Otherwise one stroke would move it
    // twice, once by the runtime and once by the ring in onKeyDown.
    event.stopImmediatePropagation();
    event.preventDefault();
}

void AccessibilityMediator::onKeyDown(const KeyEvent& event)
{
    // Comes before the early return for Space, so that a Space press is on record when its release
    // arrives.
    notePress(event);
    if (event.keyCode() == KeyCode::SPACE)
        return onSpace(event);
    if (event.keyCode() != KeyCode::TAB)
        return;
    const auto stage = _stage.lock();
    // When the focus has come in backwards, the event may report Shift as up although the user
    // still holds it. FOCUS_ON_LAST has then set the flag, so a Tab still goes to shiftTab.
    if (event.shiftKey() || _presumeShiftIsDown)
        _keyboardControl->shiftTab(stage->focus().get());
    else
        _keyboardControl->tab(stage->focus().get());
}

void AccessibilityMediator::onKeyUp(const KeyEvent& event)
{
    // Once Shift has been seen to come up, the key events report it correctly and the presumption
    // is no longer needed.
    if (event.keyCode() == KeyCode::SHIFT)
        _presumeShiftIsDown = false;
}

void AccessibilityMediator::onSpace(const KeyEvent& event)
{
    // The target rather than the focus, since a screen reader sends Space to a button without focusing it.
    const auto& target = dynamic_cast<const runtime::DisplayObject&>(*event.target());
    // Space belongs to a focused button or field, so it reaches the player only when the target is
    // the stage itself or the seek bar. The cast above is to a reference and throws if the target
    // is not a display object.
    const bool isForControl = &target != _stage.lock().get() && target.name() != Control::SEEK_BAR;
    const auto player = _mediaPlayer.lock();
    if (player && !isForControl && uiOptions()->controls->spaceControlsPlayback)
        player->toggle();
}

void AccessibilityMediator::notePress(const KeyEvent& event)
{
    // Repeats are ignored because they go to wherever the focus is now. If holding Enter has moved
    // the focus from one control to another, a repeat would record the second one, and the release
    // there would look like a match.
    if (activates(event) && !event.stroke().autoRepeat)
        _pressedOn = runtime::weak(event.target());
}

/// Controls act on the release. When the press has moved the focus, as by opening or submitting a form,
/// the one stroke would otherwise act twice.
void AccessibilityMediator::stopStrayRelease(KeyEvent& event)
{
    if (!activates(event))
        return;
    // Enter pressed on a button that opens a form may be released on a field of that form; the two
    // targets differ, so the release is stopped. A release on the same target goes through, as
    // does one with no press on record. The exchange clears the record either way, so it cannot
    // affect the next stroke.
    if (const auto pressed = std::exchange(_pressedOn, {}).lock(); pressed && pressed.get() != event.target())
        event.stopPropagation();
}

} // namespace player
