/*
 * Gives a screen reader the default answers for a node, a grouping in the normal state without
 * name, value, range or action, and finds the `Accessibility` in use. Subclasses override only the
 * answers that differ.
 */
#include "runtime/display/Accessibility.h"

#include "runtime/base/Replacement.h"

namespace runtime {

std::uint32_t AccessibilityImplementation::get_accRole(std::uint32_t) const
{
    return msaa::ROLE_GROUPING;
}

std::uint32_t AccessibilityImplementation::get_accState(std::uint32_t) const
{
    return msaa::STATE_NORMAL;
}

std::optional<std::string> AccessibilityImplementation::get_accName(std::uint32_t) const
{
    return std::nullopt;
}

std::optional<std::string> AccessibilityImplementation::get_accValue(std::uint32_t) const
{
    return std::nullopt;
}

std::optional<AccessibleRange> AccessibilityImplementation::get_accRange(std::uint32_t) const
{
    return std::nullopt;
}

std::optional<std::string> AccessibilityImplementation::get_accDefaultAction(std::uint32_t) const
{
    return std::nullopt;
}

void AccessibilityImplementation::accDoDefaultAction(std::uint32_t) {}

Accessibility& Accessibility::current()
{
    // Stands in whenever no replacement is present, so callers need no null check. The replacement
    // is looked up at each call and may change between two.
    static Accessibility absent;
    auto* replacement = Replacement<Accessibility>::current();
    return replacement ? *replacement : absent;
}

Accessibility::~Accessibility() = default;

} // namespace runtime
