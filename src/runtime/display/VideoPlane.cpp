/*
 * Ties a picture source to a rectangle of the stage and tells the stage what to repaint. New
 * pictures are repainted at once, while changes of source or viewport wait for the next frame.
 * Once the stage is gone, these requests do nothing.
 */
#include "runtime/display/VideoPlane.h"

#include "runtime/base/Loop.h"
#include "runtime/display/Stage.h"

namespace runtime {

VideoPlane::VideoPlane(std::weak_ptr<Stage> stage)
    : _stage(std::move(stage))
{
}

void VideoPlane::setSource(std::shared_ptr<PictureSource> source)
{
    if (source == _view.source())
        return;
    repaintWithNextFrame();
    _view.setSource(std::move(source), {this, &VideoPlane::showPicture});
    if (_view.source())
        Loop::current().post(Callback<>(this, &VideoPlane::announceRendering));
}

void VideoPlane::setViewport(const Rectangle& viewport)
{
    if (std::exchange(_viewport, viewport) == viewport)
        return;
    // Asked for twice: here for the area that the picture leaves, and after setArea for the one it
    // enters.
    repaintWithNextFrame();
    _view.setArea(viewport);
    repaintWithNextFrame();
}

void VideoPlane::showPicture()
{
    if (const auto stage = _stage.lock())
        stage->repaintAtOnce(_view.area());
}

void VideoPlane::repaintWithNextFrame()
{
    if (const auto stage = _stage.lock())
        stage->repaintWithNextFrame(_view.area());
}

void VideoPlane::announceRendering()
{
    const auto stage = _stage.lock();
    // By this later turn the source may be detached again or the stage gone, and then nothing is
    // announced.
    if (stage && _view.source())
        dispatchEvent(VideoPlaneEvent(VideoPlaneEvent::RENDER_STATE, stage->videoPlane() != nullptr));
}

} // namespace runtime
