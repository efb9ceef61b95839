#include "runtime/base/UriCoding.h"

#include "runtime/base/Text.h"

namespace runtime {

namespace {

constexpr std::string_view MARKS = "-_.!~*'()";
constexpr std::string_view SEPARATORS = ";/?:@&=+$,#";

std::string encode(std::string_view text, std::string_view spared)
{
    std::string result;
    for (const char& c : text) {
        const std::string_view byte(&c, 1);
        if (isLetter(c) || isDigit(c) || contains(MARKS, byte) || contains(spared, byte))
            result += c;
        else
            result.append("%").append(toUpper(toHex(byte)));
    }
    return result;
}

std::optional<std::string> decode(std::string_view text, std::string_view spared)
{
    std::string result;
    for (auto at = text.find('%'); at != std::string_view::npos; at = text.find('%')) {
        const auto byte = fromHex(text.substr(at + 1, 2));
        if (!byte || byte->empty())
            return std::nullopt;
        result.append(text.substr(0, at)).append(contains(spared, *byte) ? text.substr(at, 3) : *byte);
        text.remove_prefix(at + 3);
    }
    result.append(text);
    return isValidUtf8(result) ? std::optional(result) : std::nullopt;
}

} // namespace

std::string encodeUriComponent(std::string_view text)
{
    return encode(text, "");
}

std::string encodePathSegment(std::string_view text)
{
    return text == "." || text == ".." ? std::string(text.size(), '-') : encodeUriComponent(text);
}

std::string encodeUri(std::string_view text)
{
    return encode(text, SEPARATORS);
}

std::optional<std::string> decodeUriComponent(std::string_view text)
{
    return decode(text, "");
}

std::optional<std::string> decodeUri(std::string_view text)
{
    return decode(text, SEPARATORS);
}

} // namespace runtime
