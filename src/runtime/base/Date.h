#pragma once

#include <optional>

namespace runtime {

/// The wall clock and the local zone. Replaceable. Instants are milliseconds since 1970 in UTC.
class WallClock {
public:
    static WallClock& current();

    virtual ~WallClock() = default;
    virtual double nowMs() const = 0;
    /// How far local time is ahead of UTC at that instant.
    virtual double zoneOffsetMs(double epochMs) const = 0;
};

/// The wall clock, in whole milliseconds.
double epochMs();

/// A date and time of day on the Gregorian calendar.
struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    /// 0 is Sunday. Ignored on the way to an instant.
    int weekday = 0;

    bool operator==(const CivilTime&) const = default;
};

/// Nothing for NaN, and beyond a hundred million days from 1970.
std::optional<CivilTime> toUtc(double epochMs);
std::optional<CivilTime> toLocal(double epochMs);

/// Fields outside their range roll over into the next; NaN when the result is no instant.
double fromUtc(const CivilTime& time);
double fromLocal(const CivilTime& time);

} // namespace runtime
