#pragma once

#include "runtime/base/Event.h"

#include <cstdint>

namespace player {

class IAccessibleComponent;

/// Caught on the stage: asks for a control's tooltip, or for none to show.
class ToolTipEvent final : public runtime::Event {
public:
    static constexpr std::string_view SHOW = "ToolTipEvent_SHOW";
    static constexpr std::string_view HIDE = "ToolTipEvent_HIDE";

    explicit ToolTipEvent(
        std::string_view type, std::string toolTipText = {}, std::shared_ptr<IAccessibleComponent> component = nullptr);

    const std::string toolTipText;
    const std::shared_ptr<IAccessibleComponent> component;
};

/// On the bus: a control joins or leaves the tab ring, or has new words for the screen reader.
class AccessibleComponentEvent final : public runtime::Event {
public:
    static constexpr std::string_view REGISTER = "AccessibleComponentEvent_REGISTER";
    static constexpr std::string_view DEREGISTER = "AccessibleComponentEvent_DEREGISTER";
    static constexpr std::string_view UPDATE = "AccessibleComponentEvent_UPDATE";

    explicit AccessibleComponentEvent(std::string_view type, std::shared_ptr<IAccessibleComponent> component = nullptr,
        std::uint32_t tabIndex = 1, bool insert = true);

    const std::shared_ptr<IAccessibleComponent> component;
    const std::uint32_t tabIndex;
    /// Whether it goes before a control with the same index, or takes that one's place.
    const bool insert;
};

/// Caught on the stage and on the bus: something for the screen reader to say.
class ScreenReaderAlertEvent final : public runtime::Event {
public:
    static constexpr std::string_view SAY_ALERT = "ScreenReaderAlertEvent_SAY_ALERT";

    ScreenReaderAlertEvent(std::string_view type, std::string message);

    const std::string message;
};

/// Caught on the stage and on the bus: asks the tab ring to move the focus. Cancelable.
class RequestFocusEvent final : public runtime::Event {
public:
    static constexpr std::string_view REQUEST = "RequestFocusEvent_REQUEST";
    static constexpr std::string_view FOCUS_NEXT = "RequestFocusEvent_FOCUS_NEXT";
    static constexpr std::string_view FOCUS_PREVIOUS = "RequestFocusEvent_FOCUS_PREVIOUS";

    RequestFocusEvent(std::string_view type, std::shared_ptr<IAccessibleComponent> component);

    const std::shared_ptr<IAccessibleComponent> component;
};

/// On a slider, for its `AccessibleSliderImplementation`. It bubbles.
class AccessibleSliderUpdateEvent final : public runtime::Event {
public:
    static constexpr std::string_view UPDATE = "AccessibleSliderUpdateEvent_UPDATE";

    AccessibleSliderUpdateEvent(std::string_view type, std::string newValue);

    /// As the screen reader is to say it.
    const std::string newValue;
};

} // namespace player
