#pragma once

#include "runtime/base/Number.h"

#include <algorithm>

namespace playback {

/// Between a volume from 0 to 1 and a whole level from 0 to 10.
struct VolumeHelper {
    static constexpr double TOP_LEVEL = 10;

    static double clampVolumeFloat(double volume) { return std::clamp(volume, 0.0, 1.0); }
    /// The volume of a level.
    static double clampVolumeLevel(double level) { return clampVolumeFloat(level / TOP_LEVEL); }
    /// The level of a volume, rounded down.
    static unsigned getVolumeAsUint(double volume) { return runtime::toUint32(volume * TOP_LEVEL); }
};

} // namespace playback
