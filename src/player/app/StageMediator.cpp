/*
 * Watches the stage for input and size changes, and from them decides when the controls are
 * active, whether the player is in full screen and what display size the others see. Pointer
 * moves, keys and focus from the host lead to startActivity and a time-out; when that runs out, or
 * a click comes first, mouseMoveFinished ends the activity. Resizes are measured into the
 * DISPLAY_INFO record, which the input handlers read back. Events raised here may end the player,
 * so methods lock the weak stage pointer and treat an empty one as the end.
 */
#include "player/app/StageMediator.h"

#include "player/beacons/StatsLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/context/PlayerStateConstants.h"
#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"
#include "player/host/ExternalFocusControl.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/AccessibleSprite.h"
#include "player/kit/ClickHandler.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/Invalidator.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/StatsData.h"
#include "player/records/UIOptions.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace player {

using runtime::DisplayState;
using runtime::KeyCode;
using runtime::KeyEvent;
using runtime::PointerEvent;

namespace {

constexpr std::string_view TOUCH_BEGIN = "touchBegin";
constexpr std::string_view TOUCH_END = "touchEnd";

constexpr double SIZE_STEP = 0.1;
/// Ten steps down from 1 leave a rounding error, which is 0 all the same.
constexpr double SMALLEST_MULTIPLIER = 1e-9;

// Either combination is enough: for a larger size that is Control+Shift+P or Alt with the equals
// key.
bool isShortcut(const KeyEvent& event, std::uint32_t withControlAndShift, std::uint32_t withAlt)
{
    return (event.controlKey() && event.shiftKey() && event.keyCode() == withControlAndShift)
        || (event.altKey() && event.keyCode() == withAlt);
}

// Null when there is no stage, nothing has the focus, or the focused object is of another type.
template <class Component>
std::shared_ptr<Component> focused(const std::shared_ptr<runtime::Stage>& stage)
{
    return stage ? std::dynamic_pointer_cast<Component>(stage->focus()) : nullptr;
}

} // namespace

// A forced full screen reports the screen's size and counts as full screen, although the stage
// keeps its own. A 640 by 360 stage on a 1920 by 1080 screen gives 1920 by 1080 as the size and
// 640 by 360 as the inner one.
DisplayInfoVO StageMediator::measure(const runtime::Stage& stage, bool forceFullScreen)
{
    const runtime::PixelSize inside{stage.stageWidth(), stage.stageHeight()};
    const auto size = forceFullScreen ? stage.fullScreenSize() : inside;
    return DisplayInfoVO(runtime::toInt32(stage.x()), runtime::toInt32(stage.y()), size.width, size.height,
        forceFullScreen || stage.isFullScreen(), inside.width, inside.height);
}

StageMediator::StageMediator(std::weak_ptr<runtime::Stage> stage, std::shared_ptr<ApplicationContext> context,
    std::shared_ptr<ClickHandler> clickHandler)
    : ComponentMediator(std::move(context))
    , _stage(std::move(stage))
    , _listeners(_stage)
    , _clickHandler(std::move(clickHandler))
    , _clickListeners(_clickHandler)
{
}

void StageMediator::start()
{
    ComponentMediator::start();
    _clickHandler->setFakeIt(!isFullScreen());
    // Applied before the listeners are added, so the first input already finds the configured
    // time-out.
    onUIOptionsChange();

    _listeners.add(PointerEvent::MOVE, {this, &StageMediator::onPointerMove});
    _listeners.add(UIEvent::ALL_INACTIVE, {this, [this] { _overruled = true; }});
    _listeners.add(KeyEvent::DOWN, {this, &StageMediator::onKeyDown});
    _listeners.add(runtime::StageEvent::RESIZE, {this, &StageMediator::setDisplayInfo});
    _listeners.add(runtime::FullScreenEvent::FULL_SCREEN, {this, &StageMediator::onFullScreenChange});
    // start and destroy walk the same list, so whatever is added here is also removed.
    for (const auto& [type, listener] : busListeners())
        SimpleEventBus::addEventListener(type, listener);
    _clickListeners.add(ClickHandler::DOUBLE_CLICK_EVENT, {this, &StageMediator::onDoubleClick});
    _clickListeners.add(PointerEvent::CLICK, {this, &StageMediator::onClick});
}

void StageMediator::destroy()
{
    // Input is cut off before the timers are cancelled, since a late event could start them again.
    _listeners = {};
    _clickListeners = {};
    for (const auto& [type, listener] : busListeners())
        SimpleEventBus::removeEventListener(type, listener);
    runtime::release(_clickHandler);
    _activityTimeout.cancel();
    _clickDelay.cancel();
    _resizeWait.cancel();
    _touchY.reset();
    _stage.reset();
    ComponentMediator::destroy();
}

void StageMediator::bind()
{
    ComponentMediator::bind();
    bindToData(ApplicationContext::PLAYER_STATE, {this, &StageMediator::onPlayerState});
}

void StageMediator::onExternalPropertiesChange()
{
    // The new value is stored and compared with the old one in a single step. The listeners are
    // rearranged only on a real change, because doing so abandons a touch in progress.
    if (const bool touch = externalProperties()->isTouchScreen; std::exchange(_isTouchScreen, touch) != touch)
        arrangeTouchListeners();
}

void StageMediator::onUIOptionsChange()
{
    if (const bool scroll = uiOptions()->touchScroll->enabled; std::exchange(_touchScrollEnabled, scroll) != scroll)
        arrangeTouchListeners();
    _timeout = runtime::Milliseconds(std::trunc(uiOptions()->controls->timeout));
    DPIcalculator::setDPIAdjust(uiOptions()->controls->sizeAdjust);
}

void StageMediator::onPlayerState(const std::string& state)
{
    if (state == PlayerStateConstants::ERROR)
        exitFullScreen();
}

std::vector<std::pair<std::string_view, runtime::Listener>> StageMediator::busListeners()
{
    return {
        {ExternalEvent::SHOW_GUIDANCE, {this, &StageMediator::exitFullScreen}},
        {ControlBarEvent::REQUEST_FULLSCREEN_TOGGLE, {this, &StageMediator::toggleFullScreen}},
        {ControlBarEvent::REQUEST_FULLSCREEN_EXIT, {this, &StageMediator::exitFullScreen}},
        {ExternalFocusControl::FOCUS_ON_FIRST, {this, &StageMediator::onFocusFromHost}},
        {ExternalFocusControl::FOCUS_ON_LAST, {this, &StageMediator::onFocusFromHost}},
    };
}

// Only the part of the stage from activeStartsAt downwards wakes the controls. With a height of
// 400 and a value of 0.5, a move at 100 gives 0.25 and is ignored, while one at 300 gives 0.75 and
// counts.
void StageMediator::onPointerMove(const PointerEvent& event)
{
    // Written so that a move counts whenever one of the numbers is NaN.
    if (!(event.stageY() / displayInfo()->height < uiOptions()->controls->activeStartsAt)) {
        // A mouse may go on moving for as long as its user looks for the controls, so it cannot wait for the time-out.
        if (_overruled && event.device() == runtime::PointerDevice::Mouse)
            startActivity();
        stayActiveFor(_timeout);
    }

    // Sends the distance since the previous move, not since the touch began, and remembers the new
    // position. A finger going from 300 to 280 sends 20, so upward movement is positive.
    if (_touchY)
        ExternalEvent::send(HTML5EventMappings::TOUCH_SCROLL, std::exchange(*_touchY, event.stageY()) - event.stageY());
}

void StageMediator::onClick()
{
    // Clicks are refused until CLICK_DELAY after the activity began; otherwise the tap that brings
    // up the controls would hide them again at once.
    if (!_isClickAllowed)
        return;
    _activityTimeout.cancel();
    mouseMoveFinished();
}

void StageMediator::onKeyDown(const KeyEvent& event)
{
    if (event.keyCode() == KeyCode::TAB)
        _isTabbing = true;

    // Without tabbing the usual time-out applies. While tabbing, a focused control that must not
    // fade keeps the controls active without limit, and any other focus gets the longer or shorter
    // time according to full screen.
    if (!_isTabbing)
        stayActiveFor(_timeout);
    else if (focusForbidsFading())
        stayActiveFor(runtime::Milliseconds(runtime::INFINITE));
    else
        stayActiveFor(displayInfo()->isFullscreen ? FULL_SCREEN_KEYS_ACTIVE_TIMEOUT : _timeout);

    // Becoming active raises an event whose listeners may have destroyed this object, and destroy
    // empties _stage.
    if (!_stage.expired())
        applySizeShortcut(event);
}

void StageMediator::onFocusFromHost()
{
    // Focus that comes from the host arrives without a Tab key press here, so keyboard mode is set
    // by hand.
    _isTabbing = true;
    _activityTimeout.start(_timeout, {this, &StageMediator::mouseMoveFinished});
    startActivity();
}

void StageMediator::applySizeShortcut(const KeyEvent& event)
{
    const bool larger = isShortcut(event, 'P', KeyCode::EQUALS);
    if (!larger && !isShortcut(event, 'O', KeyCode::MINUS))
        return;
    // The adjustment is divided out so that the step applies to the bare multiplier: 1.5 with an
    // adjustment of 1.5 gives 1, and one step up makes it 1.1. A step down from 0.1 would reach
    // zero and is refused.
    const double current = DPIcalculator::DPI_MULTIPLIER() / uiOptions()->controls->sizeAdjust;
    if (const double multiplier = current + (larger ? SIZE_STEP : -SIZE_STEP); multiplier > SMALLEST_MULTIPLIER)
        DPIcalculator::setDPImultiplier(multiplier, true);
}

bool StageMediator::focusForbidsFading() const
{
    const auto control = focused<AccessibleSprite>(_stage.lock());
    return control && !control->canFadeoutWhenTabbing;
}

void StageMediator::stayActiveFor(runtime::Milliseconds timeout)
{
    // Every input restarts the timer, so it runs from the latest one, while the activity event is
    // raised only when the controls were not active yet.
    _activityTimeout.start(timeout, {this, &StageMediator::mouseMoveFinished});
    if (!_mouseIsBeingMoved)
        startActivity();
}

void StageMediator::startActivity()
{
    // The flags and the delay are set before the event goes out, since its listeners may call back
    // into this object.
    _mouseIsBeingMoved = true;
    _overruled = false;
    _clickDelay.start(CLICK_DELAY, {this, [this] { _isClickAllowed = true; }});
    raiseOnStage(UIEvent(UIEvent::COMPONENT_ACTIVE, runtime::Bubbles::Yes));
}

void StageMediator::mouseMoveFinished()
{
    const auto stage = _stage.lock();
    const auto component = focused<IAccessibleComponent>(stage);
    // With no accessible component in focus, keyboard mode is over. In full screen a component
    // still in focus loses it so that the controls can fade; in a window it keeps the focus, and
    // the activity goes on.
    if (!component)
        _isTabbing = false;

    // Keyboard mode survived the check above, so both the component and the stage it came from
    // exist here.
    if (_isTabbing && displayInfo()->isFullscreen) {
        component->focusOut();
        _isTabbing = false;
        stage->setFocus(nullptr);
    }

    if (_mouseIsBeingMoved && !_isTabbing) {
        _mouseIsBeingMoved = false;
        _isClickAllowed = false;
        raiseOnStage(UIEvent(UIEvent::COMPONENT_INACTIVE, runtime::Bubbles::Yes));
    }
}

void StageMediator::raiseOnStage(runtime::Event&& event)
{
    if (const auto stage = _stage.lock())
        stage->dispatchEvent(event);
}

void StageMediator::arrangeTouchListeners()
{
    // Both listeners are removed first, so calling this again cannot add them twice, and they
    // return only if the screen is a touch screen and scrolling is enabled.
    _listeners.remove(PointerEvent::DOWN, {this, &StageMediator::onTouchBegin});
    _listeners.remove(PointerEvent::UP, {this, &StageMediator::onTouchEnd});
    _touchY.reset();
    if (_isTouchScreen && _touchScrollEnabled) {
        _listeners.add(PointerEvent::DOWN, {this, &StageMediator::onTouchBegin});
        _listeners.add(PointerEvent::UP, {this, &StageMediator::onTouchEnd});
    }
}

void StageMediator::onTouchBegin(const PointerEvent& event)
{
    _touchY = event.stageY();
    ExternalEvent::send(TOUCH_BEGIN, event.stageY());
}

void StageMediator::onTouchEnd(const PointerEvent& event)
{
    _touchY.reset();
    ExternalEvent::send(TOUCH_END, event.stageY());
}

void StageMediator::setDisplayInfo()
{
    const auto stage = _stage.lock();
    if (!stage)
        return;
    const bool forced = externalProperties() && externalProperties()->forceFullScreen;
    const auto measured = measure(*stage, forced);
    const auto update = [&] {
        dataStore().updateObject(
            ApplicationContext::DISPLAY_INFO, {this, [measured](DisplayInfoVO& stored) { stored = measured; }});
    };

    const auto stored = dataStore().getData(ApplicationContext::DISPLAY_INFO);
    // A change of full-screen state, or a small change of width, is committed at once; a larger
    // one takes the ordinary update, and only if the size differs or is forced. Going from 1000 to
    // 1250 gives 250 / 1250 = 0.2, and a missing record counts as width 0, which gives 1. A
    // measured width of 0 makes the quotient infinite or NaN, so the comparison fails and the
    // second case decides.
    const double widthChange = std::abs((stored ? stored->width : 0) - measured.width);
    if (displayInfo()->isFullscreen != measured.isFullscreen || widthChange / measured.width < PERCENT_CHANGE_INSTANT)
        Invalidator::commitTrackedImmediately(update);
    else if (forced || measured.width != displayInfo()->width || measured.height != displayInfo()->height)
        update();
    DPIcalculator::setFullscreen(measured.isFullscreen);
}

void StageMediator::onFullScreenChange(const runtime::FullScreenEvent& event)
{
    if (!_clickHandler)
        return;
    _clickHandler->setFakeIt(!event.fullScreen());
    _resizeWait.start(RESIZE_WAIT, {this, &StageMediator::makeUpForResize});
}

/// The layout follows the display state at a resize. None comes when the window was as large as the screen
/// already, or when the desktop resized it first.
void StageMediator::makeUpForResize()
{
    const bool forced = externalProperties() && externalProperties()->forceFullScreen;
    // A difference means that no resize has brought the record up to date. Raising one on the
    // stage runs setDisplayInfo through its own listener and reaches the stage's other resize
    // listeners too.
    if (displayInfo()->isFullscreen != (forced || isFullScreen()))
        raiseOnStage(runtime::StageEvent(runtime::StageEvent::RESIZE));
}

void StageMediator::onDoubleClick()
{
    if (!uiOptions()->fullscreen->dblclick || uiOptions()->miniMode->enabled)
        return;
    // Chosen before the toggle, which changes the state it depends on.
    const auto control = isFullScreen() ? Control::EXIT_FULL_SCREEN : Control::ENTER_FULL_SCREEN;
    if (toggleFullScreen())
        StatsLogger::trackAction(control, StatsData::ACTION_DOUBLE_CLICK);
}

bool StageMediator::toggleFullScreen()
{
    const auto stage = _stage.lock();
    const auto now = runtime::Loop::current().now();
    // A second request within TOGGLE_GUARD is dropped, so two triggers for one gesture do not
    // cancel each other out. The false result also keeps onDoubleClick from reporting it.
    if (!stage || now - _lastToggleTime <= TOGGLE_GUARD)
        return false;
    _lastToggleTime = now;

    // The option is asked only on the way in, so the user can still leave full screen after it has
    // been disabled.
    if (stage->isFullScreen())
        exitFullScreen();
    else if (uiOptions()->fullscreen->enabled)
        stage->setDisplayState(DisplayState::FullScreen);
    raiseOnStage(ToolTipEvent(ToolTipEvent::HIDE));
    stage->setFocus(nullptr);
    return true;
}

void StageMediator::exitFullScreen()
{
    // In a window, or once the stage has gone, this does nothing, so the error and guidance paths
    // can call it without asking first.
    if (isFullScreen())
        _stage.lock()->setDisplayState(DisplayState::Normal);
}

bool StageMediator::isFullScreen() const
{
    const auto stage = _stage.lock();
    return stage && stage->isFullScreen();
}

} // namespace player
