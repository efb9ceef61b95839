#pragma once

#include "runtime/display/TextFormat.h"

namespace player {

/// The player's look. Sizes are in pixels, for the DPI multiplier at the moment of the call.
class UXConstants {
public:
    static constexpr int COLOUR_BLACK = 0x000000;
    static constexpr int COLOUR_DARK_GREY = 0x878787;
    static constexpr int COLOUR_BLACKISH = 0x1A1A1A;
    static constexpr int COLOUR_GUIDANCE = 0xCC0000;
    static constexpr int COLOUR_SAFFREL_PINK = 0xF54897;
    static constexpr int COLOUR_VERY_LIGHT_GREY = 0xB2B2B2;
    static constexpr int COLOUR_LIGHT_GREY = 0x808080;
    static constexpr int COLOUR_WHITE = 0xFFFFFF;
    static constexpr int COLOUR_TRANSPARENT = 0x000000;
    static constexpr int COLOUR_RED = 0xD13C2C;
    static constexpr int COLOUR_RED2 = 0xFF4739;
    static constexpr int COLOUR_POPUP_BACKGROUND = 0x141414;
    static constexpr int COLOUR_OVERLAY_BACKGROUND = 0x333333;
    static constexpr double ALPHA_OVERLAY_BACKGROUND = 0.85;
    /// The seconds that every fade takes.
    static constexpr double TOGGLE_TWEEN_TIME = 0.25;
    static constexpr std::string_view DEFAULT_FONT = runtime::SANS_FONT;

    static int BUTTON_SIZE_STANDARD() { return rounded(36); }
    static int BUTTON_SIZE_TOUCH() { return rounded(44); }
    static int FORM_CLOSE_BUTTON_SIZE() { return cut(32); }
    static int WARNING_CLOSE_BUTTON_SIZE() { return cut(30); }
    static int TOOL_TIP_DEFAULT_HEIGHT() { return rounded(16); }
    static int TOOL_TIP_MAX_WIDTH() { return rounded(200); }
    static int TOOL_TIP_PADDING() { return rounded(4); }
    static int inputStarredTextFontSize() { return rounded(54); }
    static int copyFontSize() { return rounded(13); }

    static runtime::TextFormat standardTextFormat();
    static runtime::TextFormat errorTextFormat();
    static runtime::TextFormat headingTextFormat();
    static runtime::TextFormat subheadingTextFormat();
    static runtime::TextFormat copyTextFormat();
    static runtime::TextFormat inputTextFormat();
    static runtime::TextFormat castingHeadingFormat();
    static runtime::TextFormat castingSubHeadingFormat();
    /// The size is in pixels, and is cut to a whole number. Any weight but "bold" is regular.
    static runtime::TextFormat getTextFormat(double size, runtime::Colour colour, std::string_view weight = "regular",
        runtime::TextAlign align = runtime::TextAlign::Left, double letterSpacing = 0.4);

    /// Any other design size in whole pixels: to the nearest, or without its fraction.
    static int rounded(double designSize);
    static int cut(double designSize);
};

} // namespace player
