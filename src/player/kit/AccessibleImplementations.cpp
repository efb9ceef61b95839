/*
 * Answers a screen reader's questions about a control and passes its actions back to it. The
 * control is held weakly and locked afresh for each question that needs it, so one that has gone
 * gives a neutral answer instead of being kept alive. A button turns the default action into key
 * events on its node, and a slider keeps the text of the last update event it heard there.
 */
#include "player/kit/AccessibleImplementations.h"

#include "player/kit/AccessibilityEvents.h"
#include "player/kit/IAccessibleComponent.h"
#include "runtime/display/Container.h"

namespace player {

using runtime::KeyEvent;

BaseAccessibleImplementation::BaseAccessibleImplementation(std::weak_ptr<IAccessibleComponent> master)
    : _master(std::move(master))
{
}

std::shared_ptr<runtime::Container> BaseAccessibleImplementation::displayObject() const
{
    const auto control = master();
    return control ? control->displayObject() : nullptr;
}

// Child 0 is the control itself, and other ids get the normal state. Focus is tested before
// `enabled()`, so a disabled control that still has the focus answers focused, not unavailable.
std::uint32_t BaseAccessibleImplementation::get_accState(std::uint32_t childID) const
{
    const auto control = master();
    if (childID != 0 || !control)
        return MSAAConstants::STATE_SYSTEM_NORMAL;
    if (control->displayObject()->hasFocus())
        return MSAAConstants::STATE_SYSTEM_FOCUSED;
    return control->enabled() ? MSAAConstants::STATE_SYSTEM_FOCUSABLE : MSAAConstants::STATE_SYSTEM_UNAVAILABLE;
}

std::uint32_t AccessibleButtonImplementation::get_accRole(std::uint32_t) const
{
    return MSAAConstants::ROLE_SYSTEM_PUSHBUTTON;
}

std::optional<std::string> AccessibleButtonImplementation::get_accDefaultAction(std::uint32_t) const
{
    return "Press";
}

void AccessibleButtonImplementation::accDoDefaultAction(std::uint32_t)
{
    const auto control = master();
    if (!control || !control->enabled())
        return;
    // Both events go through the node, so a press from the screen reader runs the handlers of a
    // real space bar. DOWN must come before UP, and the local pointers keep the control alive if a
    // DOWN handler lets go of it.
    const auto node = control->displayObject();
    for (const auto type : {KeyEvent::DOWN, KeyEvent::UP})
        node->dispatchEvent(KeyEvent(type, {.code = runtime::KeyCode::SPACE}));
}

void AccessibleSliderImplementation::onCreated()
{
    BaseAccessibleImplementation::onCreated();
    // The control must still exist at this point, because its node is used without a null check.
    displayObject()->addEventListener(
        AccessibleSliderUpdateEvent::UPDATE, {this, &AccessibleSliderImplementation::onUpdate});
}

std::uint32_t AccessibleSliderImplementation::get_accRole(std::uint32_t) const
{
    return MSAAConstants::ROLE_SYSTEM_SLIDER;
}

std::optional<std::string> AccessibleSliderImplementation::get_accName(std::uint32_t childID) const
{
    const auto node = displayObject();
    const auto properties = node ? node->accessibilityProperties() : std::nullopt;
    if (childID != 0 || !properties || properties->name.empty())
        return std::nullopt;
    // A control named "Volume" is read as "Volume ". An empty name has already returned nothing,
    // so a lone space is not given as a name.
    return properties->name + " ";
}

std::optional<std::string> AccessibleSliderImplementation::get_accValue(std::uint32_t) const
{
    return _currentValue;
}

std::optional<runtime::AccessibleRange> AccessibleSliderImplementation::get_accRange(std::uint32_t childID) const
{
    // The cast gives null both for a control that has gone and for one without numbers, so one
    // test covers the two.
    const auto ranged = std::dynamic_pointer_cast<const IAccessibleRange>(master());
    if (childID != 0 || !ranged)
        return std::nullopt;
    return ranged->accessibleRange();
}

void AccessibleSliderImplementation::onUpdate(const AccessibleSliderUpdateEvent& update)
{
    // Stored before the reader is told, so that a reader that asks back at once gets the new text.
    // It is stored without an active reader too, for one that starts later.
    _currentValue = update.newValue;
    auto& reader = runtime::Accessibility::current();
    if (const auto node = displayObject(); node && reader.active())
        reader.sendEvent(*node, 0, MSAAConstants::EVENT_OBJECT_VALUECHANGE);
}

} // namespace player
