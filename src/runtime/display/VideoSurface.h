#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/PictureSource.h"

namespace runtime {

/// A node that is filled with a source's picture, always smoothed. It is transparent while there is none.
class VideoSurface : public DisplayObject {
public:
    explicit VideoSurface(double width = 320, double height = 240);

    /// Unlike other nodes, it changes its size and not its scale, so it can also grow from nothing.
    void setWidth(double width) override;
    void setHeight(double height) override;

    const std::shared_ptr<PictureSource>& source() const { return _view.source(); }
    /// Null detaches the source.
    void setSource(std::shared_ptr<PictureSource> source);

protected:
    Rectangle contentBounds() const override { return _box; }
    void paintContent(Canvas& canvas) const override;
    Rectangle opaqueArea(const Matrix& toStage) const override;
    void onPlaced(const Rectangle& box) override { _view.setArea(box); }

private:
    void showPicture();

    Rectangle _box;
    PictureView _view;
};

} // namespace runtime
