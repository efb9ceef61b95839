/*
 * Keeps one set of pictures on whichever output is usable, the stage's video plane or the base
 * class's plain surface. Availability events from the stage and render-state events from the plane
 * both end in moveTo, which leaves the old plane, adopts the new one or none, and shows the
 * pictures again. The overrides fall back to SimpleVideoDisplay whenever _plane is null.
 */
#include "playback/base/components/StageVideoDisplay.h"

#include "runtime/display/Stage.h"
#include "runtime/display/VideoPlane.h"

namespace playback {

using runtime::VideoPlaneEvent;

StageVideoDisplay::StageVideoDisplay(std::weak_ptr<runtime::Stage> stage, bool maintainAspectRatio)
    : SimpleVideoDisplay(maintainAspectRatio)
    , _stage(std::move(stage))
{
}

void StageVideoDisplay::onCreated()
{
    SimpleVideoDisplay::onCreated();
    _stageEvents = core::EventHandler(_stage);
    _stageEvents.add(VideoPlaneEvent::AVAILABILITY, {this, &StageVideoDisplay::onAvailability});
}

void StageVideoDisplay::destroy()
{
    _viewportReset.cancel();
    _stageEvents.removeAllListeners();
    // leavePlane compares the plane's source with pictures(), so it has to run before the base
    // class is torn down.
    leavePlane();
    SimpleVideoDisplay::destroy();
}

void StageVideoDisplay::onAvailability(const VideoPlaneEvent& notice)
{
    moveTo(notice.available() ? _stage.lock()->videoPlane() : nullptr);
}

void StageVideoDisplay::onRenderState(const VideoPlaneEvent& notice)
{
    // Only the loss of the plane matters here; onAvailability is what takes one up.
    if (!notice.available())
        moveTo(nullptr);
}

void StageVideoDisplay::moveTo(std::shared_ptr<runtime::VideoPlane> plane)
{
    leavePlane();
    _plane = std::move(plane);
    _planeEvents = core::EventHandler(_plane);
    _planeEvents.add(VideoPlaneEvent::RENDER_STATE, {this, &StageVideoDisplay::onRenderState});
    if (pictures())
        showPictures();
}

void StageVideoDisplay::leavePlane()
{
    _planeEvents.removeAllListeners();
    // The stage has one plane, and another display may have taken it over.
    if (const auto plane = std::exchange(_plane, nullptr); plane && plane->source() == pictures())
        plane->setSource(nullptr);
}

void StageVideoDisplay::showPictures()
{
    if (!_plane)
        return SimpleVideoDisplay::showPictures();
    placePlane(0);
    _plane->setSource(pictures());
    removeSurface();
}

void StageVideoDisplay::applyViewport()
{
    if (!_plane)
        return SimpleVideoDisplay::applyViewport();
    // A hardware plane can miss a change of its viewport, so it is given a second one shortly after.
    placePlane(1);
    // A timer already running is left alone, since it reads the viewport when it fires and so
    // applies the latest one.
    if (!_viewportReset.pending())
        _viewportReset.start(VIEWPORT_RESET_DELAY, {this, &StageVideoDisplay::onResetViewportBugFixTimer});
}

void StageVideoDisplay::onResetViewportBugFixTimer()
{
    // leavePlane does not cancel the timer, so the plane may be gone by now.
    if (_plane)
        placePlane(0);
}

// Maps the viewport to stage coordinates and enlarges it by the excess. An area of 640 by 360 goes
// out as 641 by 361 from applyViewport, then as 640 by 360 from the timer.
void StageVideoDisplay::placePlane(double excess)
{
    auto area = displayObject()->toStage().map(viewport());
    area.width += excess;
    area.height += excess;
    _plane->setViewport(area);
}

} // namespace playback
