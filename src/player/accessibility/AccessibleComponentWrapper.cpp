/*
 * Turns the focus, key and pointer events of one control into calls on that control, and into
 * tooltip and focus requests dispatched from its display object. The listeners are attached in
 * `onCreated` and dropped in `destroy`. In between, the handlers lock the weak reference anew for
 * an event, so once the control has died they do nothing. Keyboard focus shows the tooltip at
 * once, while the pointer has to rest first, on a timeout that the move and out handlers share.
 */
#include "player/accessibility/AccessibleComponentWrapper.h"

#include "player/kit/AccessibilityEvents.h"
#include "player/kit/IAccessibleComponent.h"
#include "runtime/display/Container.h"

namespace player {

using runtime::Event;
using runtime::FocusEvent;
using runtime::KeyCode;
using runtime::KeyEvent;
using runtime::PointerEvent;

namespace {

// The search begins at the parent, since beginning at the node itself would make every control
// count as nested.
bool isNestedControl(const runtime::DisplayObject& node)
{
    if (!dynamic_cast<const IAccessibleComponent*>(&node))
        return false;
    for (auto ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        if (dynamic_cast<IAccessibleComponent*>(ancestor.get()))
            return true;
    }
    return false;
}

} // namespace

AccessibleComponentWrapper::AccessibleComponentWrapper(
    const std::shared_ptr<IAccessibleComponent>& component, std::uint32_t tabIndex)
    : _component(component)
    , _tabIndex(tabIndex)
    , _listeners(component->displayObject())
{
}

void AccessibleComponentWrapper::onCreated()
{
    _listeners.add(FocusEvent::IN, {this, &AccessibleComponentWrapper::onFocusIn});
    _listeners.add(FocusEvent::OUT, {this, &AccessibleComponentWrapper::onFocusOut});
    _listeners.add(KeyEvent::UP, {this, &AccessibleComponentWrapper::onKeyUp});
    _listeners.add(PointerEvent::CLICK, {this, &AccessibleComponentWrapper::onClick});
    _listeners.add(PointerEvent::OUT, {this, &AccessibleComponentWrapper::onMouseOut});
    _listeners.add(PointerEvent::MOVE, {this, &AccessibleComponentWrapper::onMouseMove});
}

void AccessibleComponentWrapper::destroy()
{
    _listeners.removeAllListeners();
    _tipTimeout.cancel();
    _component.reset();
}

void AccessibleComponentWrapper::onFocusIn(const Event& event)
{
    const auto control = component();
    // Focus events of children inside the control also arrive here as they bubble, and only the
    // control's own focus counts.
    if (!control || event.phase() != runtime::EventPhase::AtTarget)
        return;
    showToolTip();
    control->focusIn();
}

void AccessibleComponentWrapper::onFocusOut(const Event& event)
{
    const auto control = component();
    if (!control || event.phase() != runtime::EventPhase::AtTarget)
        return;
    hideToolTip();
    control->focusOut();
}

void AccessibleComponentWrapper::onKeyUp(const KeyEvent& event)
{
    const auto control = component();
    if (control && (event.keyCode() == KeyCode::SPACE || event.keyCode() == KeyCode::ENTER))
        control->focusActivated();
}

void AccessibleComponentWrapper::onClick()
{
    dispatchOnControl(RequestFocusEvent(RequestFocusEvent::REQUEST, component()));
}

void AccessibleComponentWrapper::onMouseMove(Event& event)
{
    const auto control = component();
    if (!control)
        return;
    // Else the outer control would put its own tooltip in the place of this one.
    if (isNestedControl(*control->displayObject()))
        event.stopPropagation();
    // Each move restarts the wait. A disabled control still cancels a pending tooltip but starts
    // no new one.
    _tipTimeout.cancel();
    if (control->enabled())
        _tipTimeout.start(TOOLTIP_DELAY, {this, &AccessibleComponentWrapper::showToolTip});
}

void AccessibleComponentWrapper::onMouseOut()
{
    _tipTimeout.cancel();
    hideToolTip();
}

void AccessibleComponentWrapper::showToolTip()
{
    const auto control = component();
    if (!control)
        return;
    if (const auto properties = control->displayObject()->accessibilityProperties())
        dispatchOnControl(ToolTipEvent(ToolTipEvent::SHOW, properties->name, control));
}

void AccessibleComponentWrapper::hideToolTip()
{
    // This goes out even when no tooltip was shown, as when the pointer leaves before the delay is
    // over.
    dispatchOnControl(ToolTipEvent(ToolTipEvent::HIDE));
}

void AccessibleComponentWrapper::dispatchOnControl(Event&& event)
{
    // The locked pointer keeps the control alive until its listeners have all run.
    if (const auto control = component())
        control->displayObject()->dispatchEvent(event);
}

} // namespace player
