/*
 * Fits the stream's picture into a box and puts the result on a video surface under a node that
 * lasts as long as the display. Changes to the box or the media size recompute the viewport, and
 * the surface is touched only if that differs. Sizes set before `create` are remembered, though
 * `create` replaces the box's size with its own.
 */
#include "playback/base/components/SimpleVideoDisplay.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/VideoSurface.h"

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

double numberOr(double number, double fallback)
{
    return std::isnan(number) ? fallback : number;
}

} // namespace

SimpleVideoDisplay::SimpleVideoDisplay(bool maintainAspectRatio)
    : _maintainAspectRatio(maintainAspectRatio)
    , _node(runtime::make<runtime::Sprite>())
{
}

std::shared_ptr<runtime::DisplayObject> SimpleVideoDisplay::displayObject() const
{
    return _node;
}

void SimpleVideoDisplay::create(std::shared_ptr<runtime::PictureSource> pictures, double width, double height)
{
    _pictures = std::move(pictures);
    setBoxSize(width, height);
    // Assigned directly, without `refit`, because showing the pictures applies the viewport even
    // when it has not changed.
    _viewport = fit();
    showPictures();
}

void SimpleVideoDisplay::destroy()
{
    removeSurface();
    _pictures = nullptr;
}

void SimpleVideoDisplay::resize(double width, double height)
{
    setBoxSize(width, height);
    refit();
}

void SimpleVideoDisplay::setPosition(double x, double y)
{
    // A NaN coordinate counts as 0.
    _box.x = numberOr(x, 0);
    _box.y = numberOr(y, 0);
    refit();
}

void SimpleVideoDisplay::updateVideoAspectRatio(double width, double height)
{
    _mediaWidth = numberOr(width, DEFAULT_MEDIA_WIDTH);
    _mediaHeight = numberOr(height, DEFAULT_MEDIA_HEIGHT);
    refit();
}

void SimpleVideoDisplay::setBoxSize(double width, double height)
{
    _box.width = numberOr(width, DEFAULT_MEDIA_WIDTH);
    _box.height = numberOr(height, DEFAULT_MEDIA_HEIGHT);
}

runtime::Rectangle SimpleVideoDisplay::fit() const
{
    // A media size of zero or less has no usable ratio and would break the divisions below, so the
    // picture takes the whole box.
    if (!_maintainAspectRatio || _mediaWidth <= 0 || _mediaHeight <= 0)
        return _box;
    // The smaller scale keeps both sides inside. Media of 640 by 360 in a box of 1000 by 500
    // scales by about 1.39, to 889 by 500.
    const double scale = std::min(_box.width / _mediaWidth, _box.height / _mediaHeight);
    // Rounding up must not carry the side that fills the box beyond it.
    return {_box.x, _box.y, std::min(_box.width, std::ceil(_mediaWidth * scale)),
        std::min(_box.height, std::ceil(_mediaHeight * scale))};
}

void SimpleVideoDisplay::refit()
{
    const auto fitted = fit();
    if (std::exchange(_viewport, fitted) != fitted)
        applyViewport();
}

void SimpleVideoDisplay::showPictures()
{
    // A second `create` reuses the surface and only changes its source.
    if (!_surface) {
        _surface = runtime::make<runtime::VideoSurface>();
        _node->addChild(_surface);
    }
    _surface->setSource(_pictures);
    applyViewport();
}

void SimpleVideoDisplay::applyViewport()
{
    // There is no surface before `create` or after `destroy`, but the viewport is already stored
    // for the next one.
    if (!_surface)
        return;
    _surface->setX(_viewport.x);
    _surface->setY(_viewport.y);
    _surface->setWidth(_viewport.width);
    _surface->setHeight(_viewport.height);
}

void SimpleVideoDisplay::removeSurface()
{
    // The member is cleared first, so a repeated call does nothing.
    if (const auto surface = std::exchange(_surface, nullptr)) {
        surface->setSource(nullptr);
        surface->removeFromParent();
    }
}

} // namespace playback
