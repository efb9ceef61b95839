#include "player/kit/GraphicsUtil.h"

namespace player {

using runtime::Colour;
using runtime::Graphics;

void GraphicsUtil::fillGraphics(Graphics& graphics, double width, double height, Colour colour, double alpha)
{
    graphics.clear();
    if (!(width > 0 && height > 0))
        return;
    graphics.beginFill(colour, alpha);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

void GraphicsUtil::fillSprite(runtime::Sprite& sprite, double width, double height, Colour colour, double alpha)
{
    fillGraphics(sprite.graphics(), width, height, colour, alpha);
}

void GraphicsUtil::drawRectangleOutline(
    Graphics& graphics, double width, double height, Colour colour, double thickness, double alpha)
{
    graphics.clear();
    graphics.beginFill(colour, alpha, runtime::FillRule::EvenOdd);
    graphics.drawRect(0, 0, width, height);
    graphics.drawRect(thickness, thickness, width - 2 * thickness, height - 2 * thickness);
    graphics.endFill();
}

void GraphicsUtil::recolour(const std::shared_ptr<runtime::DisplayObject>& node, Colour colour)
{
    if (node)
        node->setTint(colour);
}

std::shared_ptr<runtime::Shape> GraphicsUtil::getRectShape(int width, int height, Colour colour)
{
    auto shape = runtime::make<runtime::Shape>();
    fillGraphics(shape->graphics(), width, height, colour);
    return shape;
}

GraphicsUtil::RGB GraphicsUtil::toRGB(Colour colour)
{
    const int rgb = static_cast<int>(colour.rgb());
    return {rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF};
}

} // namespace player
