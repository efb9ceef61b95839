#pragma once

#include "runtime/display/PictureSource.h"

namespace support {

/// The number that a picture of the origin's clips carries along its top edge; -1 when there is no picture.
inline int frameNumber(const runtime::Picture& picture)
{
    constexpr int BITS = 16;
    if (!picture.pixels)
        return -1;

    const auto* row = picture.pixels + picture.size.height / 40 * picture.bytesPerRow;
    int number = 0;
    for (int bit = 0; bit < BITS; ++bit) {
        const int x = picture.size.width * (2 * bit + 1) / (2 * BITS);
        number = number << 1 | (row[4 * x + 1] > 128);
    }
    return number;
}

} // namespace support
