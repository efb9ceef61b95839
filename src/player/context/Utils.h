#pragma once

#include "core/TimeUtils.h"
#include "core/Utils.h"

namespace player {

/// The parse and time helpers under one name, for the player and its plug-ins.
struct Utils : core::Utils, core::TimeUtils {
    /// Never with the summer-time hour.
    static std::string toTimecode(double seconds, bool includeSeconds = true)
    {
        return TimeUtils::toTimecode(seconds, includeSeconds);
    }
};

} // namespace player
