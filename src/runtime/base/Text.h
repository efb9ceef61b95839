#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 throughout. Letter case and white space mean those of ASCII, whatever the locale.
namespace runtime {

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
constexpr bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
/// 0 to 35 for a digit or a letter, else 36, which no radix accepts.
constexpr int digitValue(char c)
{
    return isDigit(c) ? c - '0' : isLetter(c) ? (c | 0x20) - 'a' + 10 : 36;
}

/// A view into the argument.
std::string_view trim(std::string_view text);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool contains(std::string_view text, std::string_view part);

/// Keeps empty fields, so the result is never empty.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& texts, std::string_view separator);
/// The replacement is literal and is not searched again.
std::string replaceFirst(std::string_view text, std::string_view part, std::string_view replacement);
std::string replaceAll(std::string_view text, std::string_view part, std::string_view replacement);

/// Removes the first character from the text and gives it. Nothing for a malformed sequence, of which
/// one byte is removed, and for an empty text.
std::optional<char32_t> takeCodePoint(std::string_view& text);
void appendCodePoint(std::string& text, char32_t codePoint);
/// The beginning of the text, of no more than `most` characters. A view into the argument.
std::string_view firstCharacters(std::string_view text, std::size_t most);
/// A malformed byte becomes the replacement character.
std::u32string toCodePoints(std::string_view text);
std::string toUtf8(std::u32string_view codePoints);
bool isValidUtf8(std::string_view text);

/// Two lower-case digits for each byte, and back.
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view digits);

} // namespace runtime
