#pragma once

#include "runtime/display/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// What a window or a screen showed at one moment.
class Screenshot {
public:
    /// From the output of `xwd`.
    explicit Screenshot(std::string_view windowDump);

    runtime::PixelSize size() const { return _size; }
    /// 0xRRGGBB. Throws outside the picture.
    std::uint32_t pixel(int x, int y) const;
    /// The box around the pixels of that area whose colour passes.
    runtime::Rectangle boundsWhere(
        const runtime::Rectangle& area, const std::function<bool(std::uint32_t)>& passes) const;
    /// The box around the pixels of that area that differ from the background.
    runtime::Rectangle inkBounds(const runtime::Rectangle& area, std::uint32_t background = 0) const;
    /// The box around the pixels that differ from those of a screenshot of the same size.
    runtime::Rectangle changesSince(const Screenshot& earlier) const;
    /// The number that a picture of the origin's clips carries along its top edge, when it fills the screenshot.
    int frameNumber() const;

    /// Writes screenshots/NAME.png in the build folder, for a person to look at.
    void save(std::string_view name) const;

private:
    runtime::PixelSize _size;
    std::vector<std::uint32_t> _pixels;
};

} // namespace support
