#pragma once

#include "runtime/display/Geometry.h"

namespace player {

/// Where a picture of some ratio (width over height) lies in an area, centred and in whole pixels. Without a
/// usable ratio it is the whole area.
struct VideoFit {
    static bool isUsable(double ratio);

    /// Fills the area, however much is cropped.
    static runtime::Rectangle cover(double width, double height, double ratio);
    /// Fits inside the area, unless filling it needs a scale below `tolerance`.
    static runtime::Rectangle contain(double width, double height, double ratio, double tolerance);
};

} // namespace player
