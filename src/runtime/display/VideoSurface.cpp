/*
 * Shows a source's picture as a node of the tree, stretched to a box of its own. Changes of size
 * or source are reported as changed content, whereas a new picture only has the view's area on the
 * stage repainted at once.
 */
#include "runtime/display/VideoSurface.h"

#include "runtime/display/Stage.h"
#include "runtime/display/painting/Canvas.h"

#include <cmath>

namespace runtime {

namespace {

bool isLength(double value)
{
    // Rules out NaN, infinite and negative values. The constructor replaces them by 0, and the
    // setters ignore them.
    return std::isfinite(value) && value >= 0;
}

} // namespace

VideoSurface::VideoSurface(double width, double height)
    : _box{0, 0, isLength(width) ? width : 0, isLength(height) ? height : 0}
{
}

void VideoSurface::setWidth(double width)
{
    if (!isLength(width))
        return;
    // The width belongs to the box, so an earlier scale must not multiply it: after a scale of 2,
    // a width of 160 gives 160, not 320.
    DisplayObject::setScaleX(1);
    if (std::exchange(_box.width, width) != width)
        contentChanged();
}

void VideoSurface::setHeight(double height)
{
    if (!isLength(height))
        return;
    DisplayObject::setScaleY(1);
    if (std::exchange(_box.height, height) != height)
        contentChanged();
}

void VideoSurface::setSource(std::shared_ptr<PictureSource> source)
{
    contentChanged();
    _view.setSource(std::move(source), {this, &VideoSurface::showPicture});
}

void VideoSurface::paintContent(Canvas& canvas) const
{
    canvas.draw(_view.picture(), _box);
}

Rectangle VideoSurface::opaqueArea(const Matrix& toStage) const
{
    // A turned picture does not fill its upright bounds, so it claims to cover nothing, as does a
    // surface without pixels.
    return toStage.upright() && _view.picture().pixels ? _view.area() : Rectangle();
}

void VideoSurface::showPicture()
{
    // The edges of a turned picture do not snap to whole pixels.
    const auto root = stage();
    if (root && !_view.area().empty())
        root->repaintAtOnce(toStage().upright() ? _view.area() : _view.area().grown(1));
}

} // namespace runtime
