#pragma once

#include "playback/base/components/IVideoDisplay.h"
#include "runtime/display/Geometry.h"

namespace runtime {
class Container;
class VideoSurface;
} // namespace runtime

namespace playback {

/// Draws the pictures on a surface in the display tree. A picture that keeps its aspect ratio lies in the box's
/// top-left corner; any other fills the box.
class SimpleVideoDisplay : public IVideoDisplay {
public:
    static constexpr double DEFAULT_MEDIA_WIDTH = 640;
    static constexpr double DEFAULT_MEDIA_HEIGHT = 360;

    explicit SimpleVideoDisplay(bool maintainAspectRatio = true);

    std::shared_ptr<runtime::DisplayObject> displayObject() const override;
    void create(std::shared_ptr<runtime::PictureSource> pictures, double width, double height) override;
    void destroy() override;
    void resize(double width, double height) override;
    void setPosition(double x, double y) override;
    void updateVideoAspectRatio(double width, double height) override;

protected:
    /// Null before `create`.
    const std::shared_ptr<runtime::PictureSource>& pictures() const { return _pictures; }
    /// The part of the box that the picture takes.
    const runtime::Rectangle& viewport() const { return _viewport; }

    virtual void showPictures();
    virtual void applyViewport();
    void removeSurface();

private:
    void setBoxSize(double width, double height);
    runtime::Rectangle fit() const;
    void refit();

    const bool _maintainAspectRatio;
    const std::shared_ptr<runtime::Container> _node;
    std::shared_ptr<runtime::PictureSource> _pictures;
    std::shared_ptr<runtime::VideoSurface> _surface;
    double _mediaWidth = DEFAULT_MEDIA_WIDTH;
    double _mediaHeight = DEFAULT_MEDIA_HEIGHT;
    /// As it was given. Every fit starts from it, so changes of aspect do not add up.
    runtime::Rectangle _box;
    runtime::Rectangle _viewport;
};

} // namespace playback
