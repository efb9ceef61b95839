#pragma once

#include "runtime/display/Colour.h"
#include "runtime/display/Path.h"

#include <QPainter>

namespace runtime {

class Graphics;
struct Picture;

/// What a node paints on. This folder shows Qt, so only the runtime's own sources include it.
///
/// A host makes one over a painter that is clipped to the region to repaint, with one unit for each
/// device pixel. A node gets the painter in its own coordinates, anti-aliased, with its alpha, mask and
/// tint taken care of, and need not restore it.
class Canvas {
public:
    explicit Canvas(QPainter& painter)
        : _painter(painter)
    {
    }

    QPainter& painter() { return _painter; }

    void draw(const Graphics& graphics);
    /// Fills the box with the picture: a plain copy when that covers as many pixels as it has.
    void draw(const Picture& picture, const Rectangle& box);
    void draw(const QImage& image, const Rectangle& box);

    /// From the painter's present coordinates to pixels.
    Matrix toDevice() const;

private:
    QPainter& _painter;
};

QColor toQt(Colour colour, double alpha = 1);
QRectF toQt(const Rectangle& rectangle);
QTransform toQt(const Matrix& matrix);
QPainterPath toQt(const Path& path, FillRule rule);

} // namespace runtime
