/*
 * Turns loose dates and times into numbers and clock texts around one reference day, which the
 * whole process shares. toEpochTime and toTimecode reach that day through secondsSince1970 and
 * today, so setToday changes their later results. Dates are in milliseconds, while times are in
 * seconds.
 */
#include "core/TimeUtils.h"

#include "runtime/base/Date.h"
#include "runtime/base/Text.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr double MS_PER_DAY = 86'400'000;

std::optional<double> referenceDay;

std::string twoDigits(double count, double wrapAt)
{
    // The fraction is cut, not rounded: 125 seconds over 60 is 2.08 and gives "02".
    return runtime::paddedText(runtime::toInt32(std::fmod(count, wrapAt)), 2);
}

} // namespace

double TimeUtils::today()
{
    if (!referenceDay)
        referenceDay = stripTime();
    return *referenceDay;
}

void TimeUtils::setToday(std::optional<double> date)
{
    referenceDay = date;
}

double TimeUtils::parseStringAsDate(std::string_view text)
{
    if (text.empty())
        return runtime::NaN;

    std::string dashed(text);
    std::replace_if(dashed.begin(), dashed.end(), runtime::isSpace, '-');
    auto fields = runtime::split(dashed, "-");
    // Missing fields become empty and extra ones are cut, so the three reads below stay in range.
    fields.resize(3);
    const auto field = [&](int index) { return runtime::toInt32(runtime::parseNumber(fields[index])); };
    return runtime::fromUtc({.year = field(2), .month = field(1), .day = field(0)});
}

double TimeUtils::toEpochTime(const runtime::Value& value)
{
    if (value.isNull() || value == "")
        return runtime::NaN;
    const double seconds = value.toNumber();
    // 3600 means one hour after the start of the reference day, while 432000 and above pass
    // unchanged. NaN fails the comparison and is returned as it is.
    return seconds < FIVE_DAYS_OF_SECONDS ? seconds + secondsSince1970() : seconds;
}

std::string TimeUtils::toTimecode(double seconds, bool includeSeconds, bool isBSTime)
{
    if (std::isnan(seconds))
        return std::string(NAN_TIMECODE);

    // The floor comes before the sign is dropped, so -90.5 counts as 91; without seconds it then
    // reads "-00:02".
    double time = std::abs(std::floor(seconds));
    // A countdown without seconds shows the minute that is still running.
    if (seconds < 0 && !includeSeconds)
        time += 59.999;
    if (time > secondsSince1970())
        time -= secondsSince1970();
    if (isBSTime)
        time += 3600;

    std::string text = seconds < 0 ? "-" : "";
    // Hours of "00" are left out only when seconds are shown: 65 gives "01:05", or "00:01" without
    // seconds.
    if (const auto hours = twoDigits(time / 3600, 24); hours != "00" || !includeSeconds)
        text += hours + ":";
    text += twoDigits(time / 60, 60);
    return includeSeconds ? text + ":" + twoDigits(time, 60) : text;
}

double TimeUtils::secondsSince1970(std::optional<double> date)
{
    return (date ? *date : today()) / 1000;
}

double TimeUtils::stripTime(std::optional<double> date)
{
    // Rounds down before 1970 too, so -1 gives -86400000, the midnight before.
    return std::floor((date ? *date : runtime::epochMs()) / MS_PER_DAY) * MS_PER_DAY;
}

} // namespace core
