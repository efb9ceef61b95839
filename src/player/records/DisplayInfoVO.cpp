#include "player/records/DisplayInfoVO.h"

#include <cmath>

namespace player {

using runtime::FieldTable;

DisplayInfoVO::DisplayInfoVO(
    int x, int y, int width, int height, bool isFullscreen, double mediaWidth, double mediaHeight)
    : x(x)
    , y(y)
    , width(width)
    , height(height)
    , isFullscreen(isFullscreen)
    , mediaWidth(std::isnan(mediaWidth) ? width : mediaWidth)
    , mediaHeight(std::isnan(mediaHeight) ? height : mediaHeight)
{
}

const FieldTable& DisplayInfoVO::fields() const
{
    static const FieldTable table{
        {"x", &DisplayInfoVO::x},
        {"y", &DisplayInfoVO::y},
        {"width", &DisplayInfoVO::width},
        {"height", &DisplayInfoVO::height},
        {"isFullscreen", &DisplayInfoVO::isFullscreen},
        {"mediaWidth", &DisplayInfoVO::mediaWidth},
        {"mediaHeight", &DisplayInfoVO::mediaHeight},
    };
    return table;
}

} // namespace player
