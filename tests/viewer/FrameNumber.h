#pragma once

#include "runtime/display/PictureSource.h"

#include <cstring>

namespace viewer {

/// Reads the number that the origin's clips carry along their top edge. `pixel(x, y)` gives 0xRRGGBB.
template <class PixelReader>
int readFrameNumber(runtime::PixelSize size, PixelReader pixel)
{
    constexpr int BITS = 16;
    int number = 0;
    for (int bit = 0; bit < BITS; ++bit) {
        const auto green = (pixel(size.width * (2 * bit + 1) / (2 * BITS), size.height / 40) >> 8) & 0xFF;
        number = number * 2 + (green > 127);
    }
    return number;
}

/// -1 without a picture.
inline int readFrameNumber(const runtime::Picture& picture)
{
    if (!picture.pixels)
        return -1;
    return readFrameNumber(picture.size, [&](int x, int y) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, picture.pixels + y * picture.bytesPerRow + x * sizeof pixel, sizeof pixel);
        return pixel;
    });
}

} // namespace viewer
