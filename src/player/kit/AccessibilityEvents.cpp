/*
 * Builds the events that carry accessibility requests, tooltips and alerts between controls and
 * their listeners. Each constructor hands its type to the base event, makes the event bubble and
 * moves its arguments into const fields, so that a listener up the tree reads the same payload as
 * the first one and cannot alter it.
 */
#include "player/kit/AccessibilityEvents.h"

namespace player {

using runtime::Bubbles;

ToolTipEvent::ToolTipEvent(
    std::string_view type, std::string toolTipText, std::shared_ptr<IAccessibleComponent> component)
    : Event(type, Bubbles::Yes)
    , toolTipText(std::move(toolTipText))
    , component(std::move(component))
{
}

AccessibleComponentEvent::AccessibleComponentEvent(
    std::string_view type, std::shared_ptr<IAccessibleComponent> component, std::uint32_t tabIndex, bool insert)
    : Event(type, Bubbles::Yes)
    , component(std::move(component))
    , tabIndex(tabIndex)
    , insert(insert)
{
}

ScreenReaderAlertEvent::ScreenReaderAlertEvent(std::string_view type, std::string message)
    : Event(type, Bubbles::Yes)
    , message(std::move(message))
{
}

// The one event here built with `Cancelable::Yes`, so a listener can refuse the request.
RequestFocusEvent::RequestFocusEvent(std::string_view type, std::shared_ptr<IAccessibleComponent> component)
    : Event(type, Bubbles::Yes, runtime::Cancelable::Yes)
    , component(std::move(component))
{
}

AccessibleSliderUpdateEvent::AccessibleSliderUpdateEvent(std::string_view type, std::string newValue)
    : Event(type, Bubbles::Yes)
    , newValue(std::move(newValue))
{
}

} // namespace player
