/*
 * Builds a session identifier from the time since 1582 and random digits, both as hexadecimal
 * text.
 */
#include "playback/model/UUID.h"

#include "runtime/base/Date.h"
#include "runtime/base/Random.h"
#include "runtime/base/Text.h"

#include <charconv>
#include <cstdint>

namespace playback {

namespace {

constexpr runtime::CivilTime GREGORIAN_START{.year = 1582, .month = 10, .day = 15};

/// Hexadecimal digits, padded on the right.
std::string digitsOf(double number)
{
    std::string digits(16, '0');
    // Writes from the left and leaves the rest as zeros: 255 becomes "ff" and 14 zeros.
    std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::int64_t>(number), 16);
    return digits;
}

std::string randomDigits(double limit, std::size_t first, std::size_t count)
{
    return digitsOf(runtime::randomFraction() * limit).substr(first, count);
}

} // namespace

std::string UUID::create()
{
    const auto time = digitsOf(runtime::epochMs() - runtime::fromLocal(GREGORIAN_START));
    // An 11-digit time fills the first group, gives three digits and a zero to the second, and
    // makes the third "0001".
    auto text = time.substr(0, 8) + "-" + time.substr(8, 4) + "-" + time.substr(12, 3) + "1-";
    text += randomDigits(4095, 0, 2);
    text += randomDigits(4095, 0, 2) + "-";
    // Four pairs and the four digits below make up the last 12.
    for (const std::size_t first : {0, 2, 0, 2})
        text += randomDigits(8191, first, 2);
    text += randomDigits(8191, 0, 4);
    return runtime::toUpper(text);
}

} // namespace playback
