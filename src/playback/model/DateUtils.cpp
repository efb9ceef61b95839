#include "playback/model/DateUtils.h"

#include "runtime/base/Date.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"

#include <algorithm>

namespace playback {

namespace {

using runtime::CivilTime;

struct DateField {
    int CivilTime::* member;
    std::size_t digits;
    int lowest;
    int highest;
};

constexpr DateField DATE_FIELDS[] = {
    {&CivilTime::year, 4, 0, 9999},
    {&CivilTime::month, 2, 1, 12},
    {&CivilTime::day, 2, 1, 31},
    {&CivilTime::hour, 2, 0, 24},
    {&CivilTime::minute, 2, 0, 59},
    {&CivilTime::second, 2, 0, 60},
};

bool take(std::string_view& text, char expected)
{
    const bool found = text.starts_with(expected);
    if (found)
        text.remove_prefix(1);
    return found;
}

std::optional<int> takeNumber(std::string_view& text, std::size_t length)
{
    const auto digits = text.substr(0, length);
    if (digits.size() < length || !std::ranges::all_of(digits, runtime::isDigit))
        return std::nullopt;
    text.remove_prefix(length);
    return runtime::toInt32(runtime::parseNumber(digits));
}

int takeMilliseconds(std::string_view& text)
{
    int milliseconds = 0;
    for (int unit = 100; !text.empty() && runtime::isDigit(text.front()); unit /= 10) {
        milliseconds += unit * runtime::digitValue(text.front());
        text.remove_prefix(1);
    }
    return milliseconds;
}

double zoneOffsetMs(std::string_view text)
{
    if (text.empty() || text == "Z")
        return 0;
    const bool behind = take(text, '-');
    if (!behind && !take(text, '+'))
        return runtime::NaN;

    const auto hours = takeNumber(text, 2);
    take(text, ':');
    const auto minutes = text.empty() ? 0 : takeNumber(text, 2);
    if (!hours || !minutes || !text.empty())
        return runtime::NaN;
    return (*hours * 60 + *minutes) * (behind ? -60'000.0 : 60'000.0);
}

} // namespace

double DateUtils::parseISO8601Date(std::string_view text)
{
    CivilTime time;
    for (const auto& field : DATE_FIELDS) {
        if (field.member != &CivilTime::year) {
            if (text.empty() || text == "Z")
                return runtime::fromUtc(time);
            // Any character separates two fields.
            text.remove_prefix(1);
        }
        const auto value = takeNumber(text, field.digits);
        if (!value || *value < field.lowest || *value > field.highest)
            return runtime::NaN;
        time.*field.member = *value;
    }
    if (take(text, '.'))
        time.millisecond = takeMilliseconds(text);
    return runtime::fromUtc(time) - zoneOffsetMs(text);
}

std::string DateUtils::convertDateIntoISO8601(double epochMs)
{
    const auto time = runtime::toUtc(epochMs);
    if (!time)
        return "";
    const auto two = [](int value) { return runtime::paddedText(value, 2); };
    return std::to_string(time->year) + "-" + two(time->month) + "-" + two(time->day) + "T" + two(time->hour) + ":"
        + two(time->minute) + ":" + two(time->second) + "+00:00";
}

} // namespace playback
