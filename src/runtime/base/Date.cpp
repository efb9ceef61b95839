/*
 * Converts between instants and calendar fields. UTC goes through the C library, and local time is
 * UTC shifted by the zone offset of the current `WallClock`, so a replaced clock governs both the
 * time and the zone.
 */
#include "runtime/base/Date.h"

#include "runtime/base/Number.h"
#include "runtime/base/Replacement.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace runtime {

namespace {

constexpr double LAST_INSTANT_MS = 8.64e15;
// Lies beyond the year of the last instant, about 275,760, so it only keeps the year within what
// `timegm` can take; `isInstant` makes the exact cut.
constexpr int LAST_YEAR = 300'000;

bool isInstant(double epochMs)
{
    // Any comparison with NaN is false, so NaN is no instant.
    return std::abs(epochMs) <= LAST_INSTANT_MS;
}

std::time_t wholeSeconds(double epochMs)
{
    // Rounds down rather than towards zero: -1 ms lies in second -1, and `toUtc` then finds
    // millisecond -1 + 1000 = 999.
    return static_cast<std::time_t>(std::floor(epochMs / 1000));
}

class SystemWallClock final : public WallClock {
public:
    double nowMs() const override
    {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double, std::milli>(sinceEpoch).count();
    }

    double zoneOffsetMs(double epochMs) const override
    {
        // Converting a number that does not fit into `time_t` is undefined, so the range is
        // checked first.
        if (!isInstant(epochMs))
            return 0;
        const auto seconds = wholeSeconds(epochMs);
        std::tm local{};
        localtime_r(&seconds, &local);
        return local.tm_gmtoff * 1000.0;
    }
};

} // namespace

WallClock& WallClock::current()
{
    static SystemWallClock system;
    auto* replacement = Replacement<WallClock>::current();
    return replacement ? *replacement : system;
}

double epochMs()
{
    return std::floor(WallClock::current().nowMs());
}

std::optional<CivilTime> toUtc(double epochMs)
{
    if (!isInstant(epochMs))
        return std::nullopt;
    const auto seconds = wholeSeconds(epochMs);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const auto millisecond = static_cast<int>(std::floor(epochMs) - seconds * 1000.0);
    return CivilTime{
        utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millisecond, utc.tm_wday};
}

std::optional<CivilTime> toLocal(double epochMs)
{
    return toUtc(epochMs + WallClock::current().zoneOffsetMs(epochMs));
}

double fromUtc(const CivilTime& time)
{
    // Counts months from year 0 so that they roll over into years: month 14 of 2023 is 24289,
    // which gives year 2024 and remainder 1, February.
    const double months = time.year * 12.0 + time.month - 1;
    const double year = std::floor(months / 12);
    if (std::abs(year) > LAST_YEAR)
        return NaN;

    std::tm firstOfMonth{};
    firstOfMonth.tm_year = static_cast<int>(year) - 1900;
    firstOfMonth.tm_mon = static_cast<int>(months - year * 12);
    firstOfMonth.tm_mday = 1;
    // Added up as doubles from the first of the month, so large fields cannot overflow an int, and
    // day 0 is the last day of the month before.
    const double seconds = (((time.day - 1.0) * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
    const double instant = (timegm(&firstOfMonth) + seconds) * 1000 + time.millisecond;
    return isInstant(instant) ? instant : NaN;
}

double fromLocal(const CivilTime& time)
{
    // The offset belongs to the instant that is being sought, so a first guess finds it.
    const auto& clock = WallClock::current();
    const double asIfUtc = fromUtc(time);
    // Say the offset rises from one hour to two at 01:00 UTC. Local 01:30 read as UTC gives two
    // hours and the guess 23:30 the day before; there the offset is one hour, so the answer is
    // 00:30 UTC.
    return asIfUtc - clock.zoneOffsetMs(asIfUtc - clock.zoneOffsetMs(asIfUtc));
}

} // namespace runtime
