#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/display/PictureSource.h"

namespace runtime {

class Stage;

class VideoPlaneEvent final : public Event {
public:
    /// On the stage: to each new listener on a later turn, and to all when it changes.
    static constexpr std::string_view AVAILABILITY = "videoPlaneAvailability";
    /// On the plane: on a later turn after a source is attached, and when the plane is lost.
    static constexpr std::string_view RENDER_STATE = "renderState";

    VideoPlaneEvent(std::string_view type, bool available)
        : Event(type)
        , _available(available)
    {
    }

    bool available() const { return _available; }

private:
    bool _available;
};

/// Shows a source's picture under the whole display tree. The stage owns its one plane.
class VideoPlane final : public EventDispatcher {
public:
    explicit VideoPlane(std::weak_ptr<Stage> stage);

    const std::shared_ptr<PictureSource>& source() const { return _view.source(); }
    /// Null detaches the source.
    void setSource(std::shared_ptr<PictureSource> source);

    /// In the stage's coordinates; empty at first. The picture is stretched to fill it.
    const Rectangle& viewport() const { return _viewport; }
    void setViewport(const Rectangle& viewport);

    const PictureView& view() const { return _view; }

private:
    void showPicture();
    void repaintWithNextFrame();
    void announceRendering();

    std::weak_ptr<Stage> _stage;
    Rectangle _viewport;
    PictureView _view;
};

} // namespace runtime
