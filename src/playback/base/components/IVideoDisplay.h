#pragma once

#include "runtime/base/Object.h"

namespace runtime {
class DisplayObject;
class PictureSource;
} // namespace runtime

namespace playback {

/// Shows a stream's pictures in a box, given in the base player's pixels. A width that is NaN counts as 640, and a
/// height as 360.
class IVideoDisplay : public virtual runtime::Object {
public:
    virtual std::shared_ptr<runtime::DisplayObject> displayObject() const = 0;
    /// Starts showing the pictures, in a box of that size.
    virtual void create(std::shared_ptr<runtime::PictureSource> pictures, double width, double height) = 0;
    virtual void destroy() = 0;
    virtual void resize(double width, double height) = 0;
    virtual void setPosition(double x, double y) = 0;
    /// Takes the size of the stream's own picture.
    virtual void updateVideoAspectRatio(double width, double height) = 0;
};

} // namespace playback
