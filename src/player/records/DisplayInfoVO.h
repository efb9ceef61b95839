#pragma once

#include "runtime/base/TypedRecord.h"

namespace player {

/// The player's display area, in pixels.
struct DisplayInfoVO final : runtime::TypedRecord {
    /// A media size that is NaN takes the display's.
    explicit DisplayInfoVO(int x = 0, int y = 0, int width = 1, int height = 1, bool isFullscreen = false,
        double mediaWidth = runtime::NaN, double mediaHeight = runtime::NaN);

    int x;
    int y;
    /// The full-screen size, when full screen is forced.
    int width;
    int height;
    bool isFullscreen;
    /// The part of the stage in which media and overlays are laid out.
    double mediaWidth;
    double mediaHeight;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace player
