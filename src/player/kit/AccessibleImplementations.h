#pragma once

#include "runtime/display/Accessibility.h"

namespace runtime {
class Container;
}

namespace player {

class AccessibleSliderUpdateEvent;
class IAccessibleComponent;

/// The part of the screen reader's vocabulary that the player uses.
struct MSAAConstants {
    static constexpr std::uint32_t EVENT_OBJECT_FOCUS = runtime::msaa::EVENT_FOCUS;
    static constexpr std::uint32_t EVENT_OBJECT_SELECTION = runtime::msaa::EVENT_SELECTION;
    static constexpr std::uint32_t EVENT_OBJECT_VALUECHANGE = runtime::msaa::EVENT_VALUE_CHANGE;
    static constexpr std::uint32_t ROLE_SYSTEM_PUSHBUTTON = runtime::msaa::ROLE_PUSH_BUTTON;
    static constexpr std::uint32_t ROLE_SYSTEM_SLIDER = runtime::msaa::ROLE_SLIDER;
    static constexpr std::uint32_t STATE_SYSTEM_NORMAL = runtime::msaa::STATE_NORMAL;
    static constexpr std::uint32_t STATE_SYSTEM_UNAVAILABLE = runtime::msaa::STATE_UNAVAILABLE;
    static constexpr std::uint32_t STATE_SYSTEM_FOCUSED = runtime::msaa::STATE_FOCUSED;
    static constexpr std::uint32_t STATE_SYSTEM_FOCUSABLE = runtime::msaa::STATE_FOCUSABLE;
};

/// Answers a screen reader for a control, whose node owns this object.
class BaseAccessibleImplementation : public runtime::AccessibilityImplementation {
public:
    explicit BaseAccessibleImplementation(std::weak_ptr<IAccessibleComponent> master);

    /// One state alone: focused, else focusable, else unavailable.
    std::uint32_t get_accState(std::uint32_t childID) const override;

protected:
    /// Both are null once the control is gone.
    std::shared_ptr<IAccessibleComponent> master() const { return _master.lock(); }
    std::shared_ptr<runtime::Container> displayObject() const;

private:
    const std::weak_ptr<IAccessibleComponent> _master;
};

/// A push button, which the screen reader presses as the space bar does.
class AccessibleButtonImplementation final : public BaseAccessibleImplementation {
public:
    using BaseAccessibleImplementation::BaseAccessibleImplementation;

    std::uint32_t get_accRole(std::uint32_t childID) const override;
    std::optional<std::string> get_accDefaultAction(std::uint32_t childID) const override;
    void accDoDefaultAction(std::uint32_t childID) override;
};

/// A slider's control that also knows where it stands as a number.
class IAccessibleRange {
public:
    virtual ~IAccessibleRange() = default;

    virtual runtime::AccessibleRange accessibleRange() const = 0;
};

/// A slider, whose value is the text of the last `AccessibleSliderUpdateEvent` on the control. A control
/// that is an `IAccessibleRange` as well gives its numbers too, as they stand at each reading.
class AccessibleSliderImplementation final : public BaseAccessibleImplementation {
public:
    using BaseAccessibleImplementation::BaseAccessibleImplementation;

    std::uint32_t get_accRole(std::uint32_t childID) const override;
    std::optional<std::string> get_accName(std::uint32_t childID) const override;
    std::optional<std::string> get_accValue(std::uint32_t childID) const override;
    std::optional<runtime::AccessibleRange> get_accRange(std::uint32_t childID) const override;

protected:
    void onCreated() override;

private:
    void onUpdate(const AccessibleSliderUpdateEvent& update);

    std::string _currentValue;
};

} // namespace player
