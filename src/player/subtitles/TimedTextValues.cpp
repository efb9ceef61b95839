/*
 * Reads times, colours, font families and font sizes from attribute text, without any changing
 * state. Numbers are read from the start of the text, and names are looked up in small tables by
 * exact spelling. Unreadable input gives a fallback in place of an error, such as NaN for a clock
 * time with too few parts, white for a colour or an empty string for a font family.
 */
#include "player/subtitles/TimedTextValues.h"

#include "runtime/base/Text.h"
#include "runtime/display/TextFormat.h"

#include <algorithm>
#include <array>

namespace player::timed_text {

using runtime::parseLeadingInteger;
using runtime::parseLeadingReal;

namespace {

template <class Meaning, std::size_t Size>
using Table = std::array<std::pair<std::string_view, Meaning>, Size>;

constexpr double WHITE = 0xFFFFFF;
constexpr std::size_t RGB_DIGITS = 6;
constexpr std::size_t RGBA_DIGITS = 8;

/// Seconds for each metric but seconds and ticks, which are worth 1. Frames and ticks have TTML's default rates.
constexpr Table<double, 4> METRICS{{{"h", 3600}, {"m", 60}, {"ms", 0.001}, {"f", 1.0 / 30}}};

// The values have no room for alpha, so transparent is the same as black.
constexpr Table<double, 19> COLOURS{
    {{"transparent", 0x000000}, {"black", 0x000000}, {"silver", 0xC0C0C0}, {"gray", 0x808080}, {"white", 0xFFFFFF},
        {"maroon", 0x800000}, {"red", 0xFF0000}, {"purple", 0x800080}, {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF},
        {"green", 0x008000}, {"lime", 0x00FF00}, {"olive", 0x808000}, {"yellow", 0xFFFF00}, {"navy", 0x000080},
        {"blue", 0x0000FF}, {"teal", 0x008080}, {"aqua", 0x00FFFF}, {"cyan", 0x00FFFF}}};

constexpr Table<std::string_view, 8> GENERIC_FAMILIES{{
    {"default", runtime::SERIF_FONT},
    {"serif", runtime::SERIF_FONT},
    {"proportionalSerif", runtime::SERIF_FONT},
    {"monospace", runtime::MONOSPACE_FONT},
    {"monospaceSansSerif", runtime::MONOSPACE_FONT},
    {"monospaceSerif", runtime::MONOSPACE_FONT},
    {"sansSerif", runtime::SANS_FONT},
    {"proportionalSansSerif", runtime::SANS_FONT},
}};

template <class Meaning, std::size_t Size>
Meaning lookUp(const Table<Meaning, Size>& table, std::string_view name, Meaning otherwise)
{
    const auto found = std::ranges::find(table, name, &std::pair<std::string_view, Meaning>::first);
    return found == table.end() ? otherwise : found->second;
}

double parseClockTime(std::string_view value)
{
    const auto parts = runtime::split(value, ":");
    if (parts.size() < 3)
        return runtime::NaN;
    // Parts after the third are ignored: "01:02:03:12" gives 3600 + 120 + 3 = 3723.
    return parseLeadingReal(parts[0]) * 3600 + parseLeadingReal(parts[1]) * 60 + parseLeadingReal(parts[2]);
}

} // namespace

double parseTime(std::string_view value)
{
    if (runtime::contains(value, ":"))
        return parseClockTime(value);
    // No metric ends in another one, so their order does not matter: "500ms" does not end in "m",
    // and gives 500 * 0.001 = 0.5.
    for (const auto& [metric, seconds] : METRICS) {
        if (runtime::trim(value).ends_with(metric))
            return parseLeadingReal(value) * seconds;
    }
    return parseLeadingReal(value);
}

double parseColour(std::string_view value)
{
    if (!value.starts_with('#'))
        return lookUp(COLOURS, value, WHITE);

    const auto digits = runtime::trim(value.substr(1));
    // Eight digits lose their last two: "#FF000080" is read as "FF0000".
    const double colour = parseLeadingInteger(digits.size() == RGBA_DIGITS ? digits.substr(0, RGB_DIGITS) : digits, 16);
    // The comparison is false for NaN too, which therefore becomes white.
    return colour >= 0 ? colour : WHITE;
}

std::string parseFontFamily(std::string_view value)
{
    std::vector<std::string> families;
    for (const auto& field : runtime::split(value, ",")) {
        const auto name = runtime::trim(field);
        // One empty or many-worded name voids the whole list: "Times New Roman, serif" gives an
        // empty string, and the view then sets no font of its own for that style.
        if (name.empty() || std::ranges::any_of(name, runtime::isSpace))
            return {};
        families.emplace_back(lookUp(GENERIC_FAMILIES, name, name));
    }
    return runtime::join(families, ",");
}

std::uint32_t parseFontSize(std::string_view value)
{
    value = runtime::trim(value);
    // "16px" gives 16 and "120%" gives 0. A sign is not a digit, so "+2" leaves nothing to read.
    const auto digits = value.substr(0, value.find_first_not_of("0123456789"));
    return value.substr(digits.size()).starts_with('%') ? 0 : runtime::toUint32(parseLeadingInteger(digits, 10));
}

} // namespace player::timed_text
