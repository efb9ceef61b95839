#pragma once

#include "runtime/base/Number.h"

namespace shell {

/// Turns the design sizes of the shell's screens into pixels.
struct SimpleDPICalculator {
    static constexpr double MOBILE_DESIGN_DPI = 132;

    /// With NaN, the density is the screen's own.
    static void initDPI(double screenDpi = runtime::NaN);
    static double adjustForDPI(double value);
};

} // namespace shell
