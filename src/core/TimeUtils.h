#pragma once

#include "runtime/base/Value.h"

namespace core {

/// The reference day and the clock texts of the controls. A date is milliseconds since 1970 in UTC.
struct TimeUtils {
    /// Smaller times are offsets from the reference day, not epoch times.
    static constexpr double FIVE_DAYS_OF_SECONDS = 432000;
    static constexpr std::string_view NAN_TIMECODE{};

    /// The reference day: midnight UTC of the day of its first use, unless it was set. It does not
    /// move at midnight. Setting nothing forgets it.
    static double today();
    static void setToday(std::optional<double> date);

    /// Reads "day-month-year"; whatever follows is ignored.
    static double parseStringAsDate(std::string_view text);
    /// Seconds since 1970, from either kind of time.
    static double toEpochTime(const runtime::Value& value);
    /// "mm:ss" or "hh:mm:ss", or "hh:mm" without seconds. An epoch time shows as its time of day.
    static std::string toTimecode(double seconds, bool includeSeconds = true, bool isBSTime = false);
    /// Of the reference day, when no date is given.
    static double secondsSince1970(std::optional<double> date = {});
    /// Midnight UTC of the date, or of now.
    static double stripTime(std::optional<double> date = {});
};

} // namespace core
