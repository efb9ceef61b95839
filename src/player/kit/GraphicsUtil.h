#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace player {

/// The drawing that views share. Rectangles start at the origin, and replace what was drawn before.
struct GraphicsUtil {
    struct RGB {
        int r;
        int g;
        int b;
    };

    /// Both only clear the drawing unless each side is above 0.
    static void fillGraphics(
        runtime::Graphics& graphics, double width, double height, runtime::Colour colour, double alpha = 1);
    static void fillSprite(
        runtime::Sprite& sprite, double width, double height, runtime::Colour colour, double alpha = 1);
    /// The frame lies inside the rectangle.
    static void drawRectangleOutline(runtime::Graphics& graphics, double width, double height, runtime::Colour colour,
        double thickness = 3, double alpha = 1);
    /// Every pixel takes the colour and keeps its alpha. Does nothing for null.
    static void recolour(const std::shared_ptr<runtime::DisplayObject>& node, runtime::Colour colour);
    static std::shared_ptr<runtime::Shape> getRectShape(int width, int height, runtime::Colour colour = 0xCCCCCC);
    static RGB toRGB(runtime::Colour colour);
};

} // namespace player
