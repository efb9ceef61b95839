#include "player/kit/ObservableSprite.h"

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/Invalidator.h"

#include <cmath>

namespace player {

void ObservableSprite::onCreated()
{
    Sprite::onCreated();
    _invalidator = Invalidator::getTrackedInvalidator({this, &ObservableSprite::commitProperties});
    SimpleEventBus::addEventListener(DPIcalculator::DPI_CHANGE, {this, &ObservableSprite::onDPIChange});
}

void ObservableSprite::destroy()
{
    SimpleEventBus::removeEventListener(DPIcalculator::DPI_CHANGE, {this, &ObservableSprite::onDPIChange});
    runtime::release(_invalidator);
}

void ObservableSprite::commitPending()
{
    if (_invalidator)
        _invalidator->commitPending();
}

void ObservableSprite::setX(double x)
{
    changeProperty(_x, x, _changedPosition);
}

void ObservableSprite::setY(double y)
{
    changeProperty(_y, y, _changedPosition);
}

void ObservableSprite::setWidth(double width)
{
    changeSide(_width, width);
}

void ObservableSprite::setHeight(double height)
{
    changeSide(_height, height);
}

void ObservableSprite::setVisible(bool visible)
{
    changeProperty(_visible, visible, _changedVisibility);
}

void ObservableSprite::changeSide(double& side, double length)
{
    if (!std::isnan(side) || !std::isnan(length))
        changeProperty(side, length, _changedSize);
}

void ObservableSprite::onDPIChange()
{
    _changedDPI = true;
    invalidateProperties();
}

void ObservableSprite::invalidateProperties()
{
    if (_invalidator)
        _invalidator->invalidate();
}

void ObservableSprite::commitProperties()
{
    if (std::exchange(_changedSize, false))
        commitSize();
    if (std::exchange(_changedPosition, false))
        commitPosition();
    if (std::exchange(_changedVisibility, false))
        commitVisibility();
    _changedDPI = false;
}

void ObservableSprite::commitSize()
{
    if (hasEventListener(ResizeEvent::RESIZE))
        dispatchEvent(ResizeEvent(ResizeEvent::RESIZE, Sprite::width(), Sprite::height()));
}

void ObservableSprite::commitPosition()
{
    const runtime::Point old{Sprite::x(), Sprite::y()};
    Sprite::setX(_x);
    Sprite::setY(_y);
    if (hasEventListener(MoveEvent::MOVE))
        dispatchEvent(MoveEvent(MoveEvent::MOVE, old.x, old.y));
}

void ObservableSprite::commitVisibility()
{
    const auto type = _visible ? VisibilityEvent::SHOW : VisibilityEvent::HIDE;
    if (_visible)
        show();
    else
        hide();
    if (hasEventListener(type))
        dispatchEvent(VisibilityEvent(type));
}

void ObservableSprite::show()
{
    Sprite::setVisible(true);
}

void ObservableSprite::hide()
{
    Sprite::setVisible(false);
}

} // namespace player
