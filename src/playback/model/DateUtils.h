#pragma once

#include <string>
#include <string_view>

namespace playback {

/// Instants are milliseconds since 1970 in UTC, and NaN is the invalid date.
struct DateUtils {
    /// Reads YYYY-MM-DDThh:mm:ss, or any leading fields of it, in UTC. A fraction and then "Z" or an offset
    /// (+hh, +hhmm, +hh:mm) may follow the seconds, and "Z" may follow the hours or the minutes.
    static double parseISO8601Date(std::string_view text);
    /// YYYY-MM-DDThh:mm:ss+00:00; empty for the invalid date.
    static std::string convertDateIntoISO8601(double epochMs);
};

} // namespace playback
