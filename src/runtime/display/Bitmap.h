#pragma once

#include "runtime/display/DisplayObject.h"

namespace runtime {

/// A still image, always smoothed. It measures its pixels, and transparent ones take the pointer too.
class Bitmap final : public DisplayObject {
public:
    /// A few bytes can declare a picture that fills the memory.
    static constexpr int MAX_PIXELS = 4096 * 4096;

    struct Pixels;

    /// From a PNG, JPEG or GIF file. Null for anything else, and for more than `MAX_PIXELS`.
    static std::shared_ptr<Bitmap> decode(std::string_view bytes);

    explicit Bitmap(std::unique_ptr<Pixels> pixels);
    ~Bitmap() override;

    /// Whatever its scale.
    PixelSize imageSize() const;

protected:
    Rectangle contentBounds() const override;
    void paintContent(Canvas& canvas) const override;
    Rectangle opaqueArea(const Matrix& toStage) const override;

private:
    std::unique_ptr<Pixels> _pixels;
};

} // namespace runtime
