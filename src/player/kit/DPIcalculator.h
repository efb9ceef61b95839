#pragma once

#include "runtime/base/Number.h"

#include <memory>

namespace runtime {
class DisplayObject;
}

namespace player {

/// Owns the process-wide multiplier that turns design sizes into pixels. It keeps one value for full
/// screen and one for a player in a page.
class DPIcalculator {
public:
    static constexpr int MOBILE_DESIGN_DPI = 132;
    /// A plain event on the bus, after each change of the multiplier.
    static constexpr std::string_view DPI_CHANGE = "DPIcalculator_DPI_CHANGE";

    /// Derives both multipliers, by default from the screen's own DPI, and applies the in-page one.
    static void initDPI(double screenDPI = runtime::NaN);

    /// With the adjustment factor.
    static double DPI_MULTIPLIER();
    /// Not rounded.
    static double adjustForDPI(double value);
    /// Scales a plain node to whole pixels, and gives it back. An `ObservableSprite` is left as it is.
    template <class Node>
    static std::shared_ptr<Node> scaleForDPI(std::shared_ptr<Node> node)
    {
        scale(*node);
        return node;
    }

    /// A value other than the current one also becomes the in-page multiplier.
    static void setDPImultiplier(double value, bool setFullscreenDPI = false);
    static void setDPIAdjust(double factor);
    /// Counts as true while full screen is forced.
    static void setFullscreen(bool fullscreen);
    static void forceFullScreen(bool isForced);
    /// Announces nothing, and leaves full screen forced if it is.
    static void reset();

private:
    static void scale(runtime::DisplayObject& node);
};

} // namespace player
