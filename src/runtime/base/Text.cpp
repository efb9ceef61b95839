#include "runtime/base/Text.h"

#include <array>

namespace runtime {

namespace {

std::string replace(std::string_view text, std::string_view part, std::string_view replacement, std::size_t most)
{
    std::string result;
    for (; most > 0 && !part.empty(); --most) {
        const auto at = text.find(part);
        if (at == std::string_view::npos)
            break;
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + part.size());
    }
    return result.append(text);
}

/// By the number of bytes that follow the first one.
constexpr std::array<char32_t, 4> LEAST_CODE_POINT{0, 0x80, 0x800, 0x10000};
constexpr std::array<unsigned, 4> LEAD_MARK{0, 0xC0, 0xE0, 0xF0};

} // namespace

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string toLower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = isLetter(c) ? static_cast<char>(c | 0x20) : c;
    return result;
}

std::string toUpper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = isLetter(c) ? static_cast<char>(c & ~0x20) : c;
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && toLower(a) == toLower(b);
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> fields;
    for (auto at = text.find(separator); at != std::string_view::npos && !separator.empty();
        at = text.find(separator)) {
        fields.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    fields.emplace_back(text);
    return fields;
}

std::string join(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string result;
    for (const auto& text : texts)
        result.append(&text == texts.data() ? "" : separator).append(text);
    return result;
}

std::string replaceFirst(std::string_view text, std::string_view part, std::string_view replacement)
{
    return replace(text, part, replacement, 1);
}

std::string replaceAll(std::string_view text, std::string_view part, std::string_view replacement)
{
    return replace(text, part, replacement, text.size());
}

std::optional<char32_t> takeCodePoint(std::string_view& text)
{
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;

    const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC0 || lead > 0xF4 || text.size() < following)
        return std::nullopt;
    char32_t codePoint = lead - LEAD_MARK[following];
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < LEAST_CODE_POINT[following] || codePoint > 0x10FFFF || surrogate)
        return std::nullopt;
    text.remove_prefix(following);
    return codePoint;
}

std::string_view firstCharacters(std::string_view text, std::size_t most)
{
    auto rest = text;
    for (; most > 0 && !rest.empty(); --most)
        takeCodePoint(rest);
    return text.substr(0, text.size() - rest.size());
}

void appendCodePoint(std::string& text, char32_t codePoint)
{
    int following = 3;
    while (codePoint < LEAST_CODE_POINT[following])
        --following;
    text += static_cast<char>(LEAD_MARK[following] | codePoint >> 6 * following);
    while (following-- > 0)
        text += static_cast<char>(0x80 | (codePoint >> 6 * following & 0x3F));
}

std::u32string toCodePoints(std::string_view text)
{
    std::u32string codePoints;
    while (!text.empty())
        codePoints += takeCodePoint(text).value_or(U'\uFFFD');
    return codePoints;
}

std::string toUtf8(std::u32string_view codePoints)
{
    std::string text;
    for (const char32_t codePoint : codePoints)
        appendCodePoint(text, codePoint);
    return text;
}

bool isValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        if (!takeCodePoint(text))
            return false;
    }
    return true;
}

std::string toHex(std::string_view bytes)
{
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string digits;
    for (const unsigned char byte : bytes)
        digits.append({DIGITS[byte >> 4], DIGITS[byte & 15]});
    return digits;
}

std::optional<std::string> fromHex(std::string_view digits)
{
    std::string bytes;
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        const int high = digitValue(digits[0]);
        const int low = digitValue(digits[1]);
        if (high >= 16 || low >= 16)
            return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return digits.empty() ? std::optional(bytes) : std::nullopt;
}

} // namespace runtime
