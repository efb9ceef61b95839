#pragma once

#include "playback/errors/QuelmError.h"

namespace playback {

/// The library's one table of errors.
struct DorvakBaseErrorLookup {
    /// The record of this code answers for every code that the table lacks.
    static constexpr std::int32_t UNKNOWN_WARNING_CODE = 999;

    /// The table's own record: `clone` it to change it or to send it on.
    static const QuelmError& getErrorByCode(std::int32_t code);
    static bool isCritical(std::int32_t code) { return getErrorByCode(code).severity == Severity::CRITICAL; }
};

} // namespace playback
