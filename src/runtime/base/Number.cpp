#include "runtime/base/Number.h"

#include "runtime/base/Text.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace runtime {

namespace {

constexpr double TWO_TO_THE_32 = 4294967296.0;

// Each `take` reads from the front of the text and removes what it has read.

bool take(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

double takeSign(std::string_view& text)
{
    if (take(text, "-"))
        return -1;
    take(text, "+");
    return 1;
}

bool takeHexPrefix(std::string_view& text)
{
    return take(text, "0x") || take(text, "0X");
}

double takeDigits(std::string_view& text, int radix)
{
    double number = NaN;
    for (; !text.empty() && digitValue(text.front()) < radix; text.remove_prefix(1))
        number = (std::isnan(number) ? 0 : number * radix) + digitValue(text.front());
    return number;
}

double takeReal(std::string_view& text)
{
    const double sign = takeSign(text);
    if (take(text, "Infinity"))
        return sign * INFINITE;
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.'))
        return NaN;

    double number = NaN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) {
        // from_chars does not say whether it was too large or too small.
        static const auto plainLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
        number = strtod_l(std::string(text, 0, end - text.data()).c_str(), nullptr, plainLocale);
    }
    text.remove_prefix(end - text.data());
    return sign * number;
}

template <class... Format>
std::string formatted(double number, Format... format)
{
    std::array<char, 400> buffer;
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, format...).ptr};
}

} // namespace

std::uint32_t toUint32(double number)
{
    if (!std::isfinite(number))
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(number, TWO_TO_THE_32)));
}

std::int32_t toInt32(double number)
{
    return static_cast<std::int32_t>(toUint32(number));
}

double roundHalfUp(double number)
{
    const double below = std::floor(number);
    return number - below >= 0.5 ? below + 1 : below;
}

std::string numberText(double number)
{
    if (std::isnan(number))
        return "NaN";
    if (number < 0)
        return "-" + numberText(-number);
    if (std::isinf(number))
        return "Infinity";
    if (number == 0)
        return "0";

    const auto scientific = formatted(number, std::chars_format::scientific);
    const auto mark = scientific.find('e');
    const auto mantissa = scientific.substr(0, mark);
    const int exponent = toInt32(parseLeadingInteger(scientific.substr(mark + 1)));
    if (exponent < -6 || exponent >= 21)
        return mantissa + (exponent < 0 ? "e" : "e+") + std::to_string(exponent);

    auto digits = replaceFirst(mantissa, ".", "");
    if (exponent < 0)
        return "0." + std::string(-exponent - 1, '0') + digits;
    const std::size_t wholeDigits = exponent + 1;
    if (digits.size() > wholeDigits)
        return digits.insert(wholeDigits, ".");
    return digits.append(wholeDigits - digits.size(), '0');
}

std::string fixedText(double number, int decimals)
{
    return std::abs(number) < 1e21 ? formatted(number, std::chars_format::fixed, decimals) : numberText(number);
}

std::string paddedText(std::int64_t number, int digits)
{
    auto text = std::to_string(number);
    const int start = number < 0 ? 1 : 0;
    const int missing = digits - (static_cast<int>(text.size()) - start);
    return missing > 0 ? text.insert(start, missing, '0') : text;
}

double parseNumber(std::string_view text)
{
    text = trim(text);
    if (text.empty())
        return 0;
    const double number = takeHexPrefix(text) ? takeDigits(text, 16) : takeReal(text);
    return text.empty() ? number : NaN;
}

double parseLeadingReal(std::string_view text)
{
    text = trim(text);
    return takeReal(text);
}

double parseLeadingInteger(std::string_view text, int radix)
{
    text = trim(text);
    const double sign = takeSign(text);
    if ((radix == 0 || radix == 16) && takeHexPrefix(text))
        radix = 16;
    return sign * takeDigits(text, radix == 0 ? 10 : radix);
}

} // namespace runtime
