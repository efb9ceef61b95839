#pragma once

#include "core/EventHandler.h"
#include "playback/base/components/SimpleVideoDisplay.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class Stage;
class VideoPlane;
class VideoPlaneEvent;
} // namespace runtime

namespace playback {

/// Shows the pictures on the stage's video plane while there is one, and on a plain surface otherwise.
class StageVideoDisplay final : public SimpleVideoDisplay {
public:
    /// Without a stage it stays on the plain surface.
    explicit StageVideoDisplay(std::weak_ptr<runtime::Stage> stage, bool maintainAspectRatio = true);

    void destroy() override;

private:
    static constexpr auto VIEWPORT_RESET_DELAY = 100ms;

    void onCreated() override;
    void showPictures() override;
    void applyViewport() override;

    void onAvailability(const runtime::VideoPlaneEvent& notice);
    void onRenderState(const runtime::VideoPlaneEvent& notice);
    void onResetViewportBugFixTimer();
    void moveTo(std::shared_ptr<runtime::VideoPlane> plane);
    void leavePlane();
    void placePlane(double excess);

    std::weak_ptr<runtime::Stage> _stage;
    std::shared_ptr<runtime::VideoPlane> _plane;
    core::EventHandler _stageEvents;
    core::EventHandler _planeEvents;
    runtime::Timeout _viewportReset;
};

} // namespace playback
