#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace runtime {

/// "None", for numbers.
inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double INFINITE = std::numeric_limits<double>::infinity();

/// Cut toward zero and wrapped to 32 bits; NaN and the infinities give 0. Use these for any real
/// that comes from outside: a plain cast is undefined out of range.
std::int32_t toInt32(double number);
std::uint32_t toUint32(double number);

/// The nearest whole number, halves upward: -2.5 gives -2.
double roundHalfUp(double number);

/// The shortest text that reads back as the same number, without an exponent from 1e-6 up to
/// below 1e21; "NaN", "Infinity" and "-Infinity".
std::string numberText(double number);
/// With exactly that many decimals.
std::string fixedText(double number, int decimals);
/// With leading zeros up to that many digits.
std::string paddedText(std::int64_t number, int digits);

/// The whole text as a number: decimal, "0x" hexadecimal or "Infinity", between any white space.
/// A blank text gives 0 and anything else NaN.
double parseNumber(std::string_view text);
/// The longest decimal number after leading white space; NaN when there is none.
double parseLeadingReal(std::string_view text);
/// The signed run of digits after leading white space; NaN when there is none. Without a radix it is
/// decimal, or hexadecimal after "0x".
double parseLeadingInteger(std::string_view text, int radix = 0);

} // namespace runtime
