#pragma once

#include "runtime/base/Number.h"
#include "runtime/base/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace runtime {

class DisplayObject;

/// Roles, states and notices are the numbers of Microsoft Active Accessibility, on every platform.
namespace msaa {

inline constexpr std::uint32_t ROLE_GROUPING = 20;
inline constexpr std::uint32_t ROLE_PUSH_BUTTON = 43;
inline constexpr std::uint32_t ROLE_SLIDER = 51;

inline constexpr std::uint32_t STATE_NORMAL = 0;
inline constexpr std::uint32_t STATE_UNAVAILABLE = 1;
inline constexpr std::uint32_t STATE_FOCUSED = 4;
inline constexpr std::uint32_t STATE_FOCUSABLE = 0x100000;

inline constexpr std::uint32_t EVENT_FOCUS = 0x8005;
inline constexpr std::uint32_t EVENT_SELECTION = 0x8006;
inline constexpr std::uint32_t EVENT_VALUE_CHANGE = 0x800E;

} // namespace msaa

/// What a screen reader calls a node.
struct AccessibilityProperties {
    std::string name;
    std::string description;

    bool operator==(const AccessibilityProperties&) const = default;
};

/// Where a slider stands, for a reader that asks for numbers rather than for the words of its value.
struct AccessibleRange {
    double minimum = NaN;
    double maximum = NaN;
    double current = NaN;
};

/// Answers a screen reader's questions about the node that holds it. Child 0 is the node itself, and
/// the only one that the runtime asks about. The node owns this object, so point back at it weakly.
class AccessibilityImplementation : public virtual Object {
public:
    virtual std::uint32_t get_accRole(std::uint32_t childID) const;
    virtual std::uint32_t get_accState(std::uint32_t childID) const;
    /// Without one, the name in the node's properties serves.
    virtual std::optional<std::string> get_accName(std::uint32_t childID) const;
    virtual std::optional<std::string> get_accValue(std::uint32_t childID) const;
    /// Only a node that stands for a range has one. It is asked at each reading, so it follows the control.
    virtual std::optional<AccessibleRange> get_accRange(std::uint32_t childID) const;
    /// What the default action is called. Without a name the reader offers none.
    virtual std::optional<std::string> get_accDefaultAction(std::uint32_t childID) const;
    virtual void accDoDefaultAction(std::uint32_t childID);
};

/// The way to the screen reader. This base is the form without a desktop: no reader is ever active.
/// The window, or a test, puts its own in place with a `Replacement<Accessibility>`.
class Accessibility {
public:
    static Accessibility& current();

    virtual ~Accessibility();

    /// Whether a screen reader could be reached at all, and whether one is running.
    virtual bool supported() const { return false; }
    virtual bool active() const { return false; }

    /// Tells the reader of one of the `msaa` events. Moves of the stage's focus reach it without this.
    virtual void sendEvent(DisplayObject& /*source*/, std::uint32_t /*childId*/, std::uint32_t /*eventType*/) {}
    /// Has the reader notice changed names, descriptions and states, and nodes that came or went.
    virtual void updateProperties() {}
};

} // namespace runtime
