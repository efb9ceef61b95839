/*
 * Sizes a picture from its ratio, by cropping or by leaving bars, and centres the result in the
 * area. Both fits share one centring step and fall back to the whole area when the ratio is not
 * finite and positive.
 */
#include "player/facade/VideoFit.h"

#include "runtime/base/Number.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::Rectangle;

namespace {

// Margins lose their fraction and sizes are rounded up. A picture larger than the area gets a
// negative margin, so it overhangs on both sides.
Rectangle centred(double areaWidth, double areaHeight, double width, double height)
{
    const auto margin = [](double room) -> double { return runtime::toInt32(room / 2); };
    return {margin(areaWidth - width), margin(areaHeight - height), std::ceil(width), std::ceil(height)};
}

} // namespace

bool VideoFit::isUsable(double ratio)
{
    return std::isfinite(ratio) && ratio > 0;
}

Rectangle VideoFit::cover(double width, double height, double ratio)
{
    if (!isUsable(ratio))
        return centred(width, height, width, height);
    // An area of 400 by 400 and a ratio of 2 give 800 by 400 at x -200.
    return centred(width, height, std::max(height * ratio, width), std::max(width / ratio, height));
}

Rectangle VideoFit::contain(double width, double height, double ratio, double tolerance)
{
    if (!isUsable(ratio))
        return centred(width, height, width, height);

    const double heightAtFullWidth = width / ratio;
    const bool isWider = heightAtFullWidth < height;
    // The scale is at least 1, so a tolerance of 1 or less never crops. For 1000 by 600 and a
    // ratio of 2, the full-width height is 500 and the scale 1.2: a tolerance of 1.25 gives 1200
    // by 600, and one of 1.1 gives 1000 by 500.
    const bool fills = (isWider ? height / heightAtFullWidth : heightAtFullWidth / height) < tolerance;
    const bool takesFullHeight = isWider ? fills : !fills;
    return takesFullHeight ? centred(width, height, height * ratio, height)
                           : centred(width, height, width, heightAtFullWidth);
}

} // namespace player
