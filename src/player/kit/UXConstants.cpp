/*
 * Turns design sizes into whole pixels and builds the player's text formats from them. The named
 * formats differ in size, colour, weight and alignment, and all pass through `getTextFormat`.
 * Nothing is cached, so a format must be asked for again after the DPI multiplier changes.
 */
#include "player/kit/UXConstants.h"

#include "player/kit/DPIcalculator.h"

namespace player {

using runtime::TextAlign;
using runtime::TextFormat;

int UXConstants::rounded(double designSize)
{
    // If the adjusted size is 16.5, this gives 17 where `cut` gives 16.
    return runtime::toInt32(runtime::roundHalfUp(DPIcalculator::adjustForDPI(designSize)));
}

int UXConstants::cut(double designSize)
{
    return runtime::toInt32(DPIcalculator::adjustForDPI(designSize));
}

TextFormat UXConstants::standardTextFormat()
{
    return getTextFormat(rounded(11), COLOUR_WHITE);
}

TextFormat UXConstants::errorTextFormat()
{
    return getTextFormat(rounded(24), COLOUR_WHITE);
}

TextFormat UXConstants::headingTextFormat()
{
    return getTextFormat(rounded(18), COLOUR_WHITE);
}

TextFormat UXConstants::subheadingTextFormat()
{
    return getTextFormat(rounded(14), COLOUR_WHITE);
}

TextFormat UXConstants::copyTextFormat()
{
    // The size comes from `copyFontSize`, so code that measures with that value agrees with this
    // format.
    return getTextFormat(copyFontSize(), COLOUR_VERY_LIGHT_GREY);
}

TextFormat UXConstants::inputTextFormat()
{
    // The one named format with its own letter spacing, 2.5 in place of the default 0.4.
    return getTextFormat(rounded(24), COLOUR_BLACK, "regular", TextAlign::Center, 2.5);
}

TextFormat UXConstants::castingHeadingFormat()
{
    return getTextFormat(cut(20), COLOUR_WHITE, "bold", TextAlign::Center);
}

TextFormat UXConstants::castingSubHeadingFormat()
{
    return getTextFormat(cut(16), COLOUR_VERY_LIGHT_GREY, "regular", TextAlign::Center);
}

TextFormat UXConstants::getTextFormat(
    double size, runtime::Colour colour, std::string_view weight, TextAlign align, double letterSpacing)
{
    // The weight must match "bold" exactly. A size of 13.9 becomes 13.
    return {
        .font = std::string(DEFAULT_FONT),
        .size = runtime::toInt32(size),
        .color = colour,
        .bold = weight == "bold",
        .letterSpacing = letterSpacing,
        .align = align,
        .rightMargin = 1,
    };
}

} // namespace player
