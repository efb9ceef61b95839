#pragma once

#include "runtime/base/Callback.h"
#include "runtime/display/Geometry.h"

#include <cstdint>
#include <vector>

namespace runtime {

class PictureView;

/// Borrowed rows of opaque pixels, each the 32-bit word 0xFFRRGGBB. No pixels means no picture.
struct Picture {
    const std::uint8_t* pixels = nullptr;
    PixelSize size;
    int bytesPerRow = 0;
};

/// Rows of the screen's own pixels, in the format of a `Picture`.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    PixelSize size;
    int bytesPerRow = 0;
};

/// Moving pictures for a `VideoSurface` or the `VideoPlane`. Loop thread only.
class PictureSource : public virtual Object {
public:
    /// The picture to show now. Its pixels must last until the caller returns to the loop. One of the
    /// shown size is copied to the screen as it is; any other is stretched, which is slow.
    virtual Picture picture() = 0;
    /// Saves the copy, where a source can make its picture in place. False when it has written nothing.
    virtual bool drawInto(const PixelTarget&) { return false; }

    /// In device pixels; the largest when several views show it, and empty while none does.
    PixelSize shownSize() const { return _shownSize; }

protected:
    virtual void onShownSizeChanged() = 0;
    /// Says that `picture` has changed, or has gone. The screen is repainted inside this call, unless
    /// the tree has changes that wait for the coming frame: then the picture goes with them.
    void announcePicture();

private:
    friend class PictureView;

    void reviewShownSize();

    std::vector<PictureView*> _views;
    PixelSize _shownSize;
};

/// Ties a source to a place on the stage, for the node or the plane that holds this as a field.
class PictureView {
public:
    PictureView() = default;
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;
    ~PictureView();

    const std::shared_ptr<PictureSource>& source() const { return _source; }
    void setSource(std::shared_ptr<PictureSource> source, Callback<> onPicture);
    /// Where it shows on the stage, with its edges on whole pixels.
    const Rectangle& area() const { return _area; }
    void setArea(const Rectangle& box);

    /// Without pixels when there is no source.
    Picture picture() const;

private:
    friend class PictureSource;

    std::shared_ptr<PictureSource> _source;
    Callback<> _onPicture;
    Rectangle _area;
};

} // namespace runtime
