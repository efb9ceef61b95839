#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Reads the attribute values of a timed-text document. Any text gives some result.
namespace player::timed_text {

/// Seconds, from "01:02:03.5" or from an offset such as "500ms"; NaN when it is neither.
double parseTime(std::string_view value);
/// 0xRRGGBB, without the alpha of an eight-digit value; white when it is unknown.
double parseColour(std::string_view value);
/// With the text engine's names for the generic families; empty unless it is a list of single words.
std::string parseFontFamily(std::string_view value);
/// 0 for a percentage, a relative size and anything unreadable.
std::uint32_t parseFontSize(std::string_view value);

} // namespace player::timed_text
