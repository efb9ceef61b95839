/*
 * Gives the bar's buttons a shared press effect and an icon each. `BaseButton` paints a square,
 * solid while pressed and clear otherwise. Its `setSize` stores the size, resets the square and
 * then has the subclass draw its icon.
 */
#include "shell/screens/menu/MenuButtons.h"

#include "runtime/display/Stage.h"
#include "shell/screens/Drawing.h"
#include "shell/screens/menu/FXG.h"

namespace shell {

using runtime::PointerEvent;

BaseButton::BaseButton(runtime::Colour colour)
    : _colour(colour)
{
}

void BaseButton::onCreated()
{
    Sprite::onCreated();
    addEventListener(PointerEvent::DOWN, {this, &BaseButton::highlight});
}

void BaseButton::setSize(double width, double height)
{
    _width = width;
    _height = height;
    // The fill uses the size just stored, and a press in progress loses its highlight.
    unhighlight();
    draw();
}

void BaseButton::highlight()
{
    fill(1);
    // The pointer may have slid off by the time it is released.
    _release = core::EventHandler(stage());
    _release.add(PointerEvent::UP, {this, &BaseButton::unhighlight});
}

void BaseButton::unhighlight()
{
    _release.removeAllListeners();
    // Unseen, the square still takes the pointer.
    fill(0);
}

void BaseButton::fill(double alpha)
{
    fillRectangle(graphics(), _width, _height, _colour, alpha);
}

void MenuButton::onCreated()
{
    BaseButton::onCreated();
    setName("menu");
    addChild(_icon);
}

void MenuButton::draw()
{
    auto& dots = _icon->graphics();
    dots.clear();
    dots.beginFill(WHITE);
    // Three squares of 5 with gaps of 2 make a column 19 units high.
    for (const double y : {0, 7, 14})
        dots.drawRect(0, du(y), du(5), du(5));
    dots.endFill();
    // On whole pixels, or the small squares would blur.
    _icon->setX(runtime::roundHalfUp((width() - _icon->width()) / 2));
    // A height of 44 with 19 of dots gives 12.5, which becomes 13.
    _icon->setY(runtime::roundHalfUp((height() - _icon->height()) / 2));
}

void CastButton::onCreated()
{
    BaseButton::onCreated();
    setName("cast");
    _icon = FXG::CHROMECAST_ICON();
    addChild(_icon);
}

void CastButton::draw()
{
    // Stretches the icon's whole frame to the button, so the shapes keep their margins in
    // proportion.
    _icon->setWidth(width());
    _icon->setHeight(height());
}

} // namespace shell
