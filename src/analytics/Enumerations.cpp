/*
 * Translates the analytics enumerations to fixed texts and, for two of them, back again. An
 * enumerator's numeric value is the index of its text, so reordering or inserting enumerators in
 * the header without the same change here shifts the texts unnoticed. The two reverse lookups
 * search the arrays that toString uses, which keeps both directions in agreement.
 */
#include "analytics/Enumerations.h"

#include "analytics/Errors.h"

#include <algorithm>
#include <array>

namespace analytics {

namespace {

/// In the order of the enumerators.
template <std::size_t Count>
using Texts = std::array<std::string_view, Count>;

// The count is written out, so an extra text fails to compile, but a missing one leaves an empty
// text at the end.
constexpr Texts<7> APPLICATION_TYPES{
    "web", "mobile-app", "mobile-web", "bigscreen-app", "bigscreen-html", "bigscreen-flash", "responsive"};
constexpr Texts<3> CACHE_MODES{"offline", "all", "non-av"};

template <class Enumeration, std::size_t Count>
std::string_view textOf(Enumeration value, const Texts<Count>& texts)
{
    // at() throws std::out_of_range for a value beyond the array.
    return texts.at(static_cast<std::size_t>(value));
}

template <class Enumeration, std::size_t Count>
std::optional<Enumeration> valueOf(std::string_view text, const Texts<Count>& texts)
{
    const auto found = std::ranges::find(texts, text);
    if (found == texts.end())
        return std::nullopt;
    // The position becomes the enumerator: "all" is found at index 1, which is
    // ThrummCacheMode::All.
    return static_cast<Enumeration>(found - texts.begin());
}

} // namespace

std::string_view toString(ApplicationType type)
{
    return textOf(type, APPLICATION_TYPES);
}

std::string_view toString(ConsumptionMode mode)
{
    // The array is a temporary, but the returned view points into a string literal and stays
    // valid.
    return textOf(mode, Texts<2>{"on-demand", "live"});
}

std::string_view toString(CrennType type)
{
    return textOf(type, Texts<2>{"clip", "episode"});
}

std::string_view toString(MediaAvType type)
{
    return textOf(type, Texts<2>{"audio", "video"});
}

std::string_view toString(MediaForm form)
{
    return textOf(form, Texts<2>{"short", "long"});
}

std::string_view toString(MediaRetrievalType type)
{
    return textOf(type, Texts<2>{"short", "long"});
}

std::string_view toString(MediaScheduleMode mode)
{
    return textOf(mode, Texts<2>{"on", "off"});
}

std::string_view toString(ThrummCacheMode mode)
{
    return textOf(mode, CACHE_MODES);
}

std::string_view toString(WindowState state)
{
    return textOf(state, Texts<5>{"normal", "full", "minimised", "maximised", "resized"});
}

std::string_view getCSString(WindowState state)
{
    // Normal and Resized share "norm", so this text cannot be mapped back to one state.
    return textOf(state, Texts<5>{"norm", "full", "min", "max", "norm"});
}

std::optional<ApplicationType> applicationTypeFromString(std::string_view text)
{
    return valueOf<ApplicationType>(text, APPLICATION_TYPES);
}

ThrummCacheMode cacheModeFromString(std::optional<std::string_view> text)
{
    if (!text)
        throw ArgumentError("Cannot map null to Enum type.");
    // This tests whether a mode was found, not its value, so Offline, which is 0, is accepted.
    if (const auto mode = valueOf<ThrummCacheMode>(*text, CACHE_MODES))
        return *mode;
    throw ArgumentError("Provided string does not map to enum type.");
}

} // namespace analytics
