/*
 * Draws vector figures and pixel images through a QPainter, and turns the runtime's colours,
 * rectangles, matrices and paths into their Qt forms. Figures are stroked or filled in the
 * painter's present coordinates. An image under an upright matrix is placed on whole device
 * pixels, and otherwise Qt transforms it. Both stroke sharpening and image placement read the
 * painter's world transform, so it has to be set before a draw call.
 */
#include "runtime/display/painting/Canvas.h"

#include "runtime/display/Graphics.h"
#include "runtime/display/PictureSource.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

/// NaN gives 0.
double withinUnit(double share)
{
    // The comparison is false for NaN, which std::min would have passed on.
    return share > 0 ? std::min(share, 1.0) : 0;
}

QPointF pointOf(Point point)
{
    return {point.x, point.y};
}

QBrush brushOf(const SolidFill& fill)
{
    // The default brush has the style NoBrush, by which draw() knows that there is nothing to
    // fill.
    return fill.alpha > 0 ? QBrush(toQt(fill.colour, fill.alpha)) : QBrush();
}

QBrush brushOf(const LinearGradient& fill)
{
    if (fill.box.empty() || fill.stops.empty())
        return {};
    // The gradient is one unit long and centred on 0. Points are rotated first, then scaled, then
    // moved: unrotated, in a box at x 10 that is 100 wide, -0.5 lands on 10 and 0.5 on 110.
    QLinearGradient gradient(-0.5, 0, 0.5, 0);
    for (const auto& stop : fill.stops)
        gradient.setColorAt(withinUnit(stop.ratio / 255), toQt(stop.colour, stop.alpha));

    QTransform placing;
    placing.translate(fill.box.x + fill.box.width / 2, fill.box.y + fill.box.height / 2);
    placing.scale(fill.box.width, fill.box.height);
    placing.rotateRadians(fill.radians);
    QBrush brush(gradient);
    brush.setTransform(placing);
    return brush;
}

/// A line that straddles two rows of pixels would show twice as wide and half as bright. This moves it,
/// by half a pixel at most, so that its edges lie on the pixel grid where it starts.
QPointF sharpeningShift(const Graphics::Figure& line, const Matrix& toDevice)
{
    if (!toDevice.upright() || line.path.steps().empty())
        return {};
    const auto shift = [&](double centre, double scale) {
        // In device pixels a stroke counts as at least 1 wide. With thickness 1, scale 1 and
        // centre 10.2 the edge is at 9.7, so the shift is 0.3 and the line covers 10 to 11.
        // Dividing by the scale turns the shift back into path units.
        const double edge = centre - std::max(std::get<Graphics::Stroke>(line.style).thickness * scale, 1.0) / 2;
        return (roundHalfUp(edge) - edge) / scale;
    };
    const Point start = toDevice.map(line.path.steps().front().end);
    return {shift(start.x, toDevice.a), shift(start.y, toDevice.d)};
}

} // namespace

void Canvas::draw(const Graphics& graphics)
{
    for (const auto& figure : graphics.figures()) {
        if (const auto* stroke = std::get_if<Graphics::Stroke>(&figure.style)) {
            const QPen pen(brushOf(stroke->ink), stroke->thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            _painter.strokePath(toQt(figure.path, figure.rule).translated(sharpeningShift(figure, toDevice())), pen);
            continue;
        }
        const auto brush =
            std::visit([](const auto& fill) { return brushOf(fill); }, std::get<Graphics::Fill>(figure.style));
        if (brush.style() != Qt::NoBrush)
            _painter.fillPath(toQt(figure.path, figure.rule), brush);
    }
}

void Canvas::draw(const Picture& picture, const Rectangle& box)
{
    if (picture.pixels) {
        // The QImage wraps the pixels without copying them, so they have to stay valid until the
        // call returns. RGB32 ignores the fourth byte, which makes the picture opaque.
        draw(QImage(picture.pixels, picture.size.width, picture.size.height, picture.bytesPerRow, QImage::Format_RGB32),
            box);
    }
}

void Canvas::draw(const QImage& image, const Rectangle& box)
{
    const Matrix matrix = toDevice();
    if (!matrix.upright())
        return _painter.drawImage(toQt(box), image);

    // On whole pixels the edges are sharp, and an image of the right size needs no resampling.
    const QRectF target = toQt(matrix.map(box).rounded());
    // The target is already in device pixels, so the world transform must not be applied again.
    // Smoothing is on only if the sizes differ: 320 by 240 pixels on a target of that size are
    // copied one to one.
    _painter.save();
    _painter.setWorldTransform({});
    _painter.setRenderHint(QPainter::Antialiasing, false);
    _painter.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != image.size());
    _painter.drawImage(target, image);
    _painter.restore();
}

Matrix Canvas::toDevice() const
{
    // Only the affine part is taken, so a perspective transform would lose its third column.
    const QTransform& world = _painter.worldTransform();
    return {world.m11(), world.m12(), world.m21(), world.m22(), world.dx(), world.dy()};
}

QColor toQt(Colour colour, double alpha)
{
    QColor result = QColor::fromRgb(colour.rgb());
    result.setAlphaF(static_cast<float>(withinUnit(alpha)));
    return result;
}

QRectF toQt(const Rectangle& rectangle)
{
    return {rectangle.x, rectangle.y, rectangle.width, rectangle.height};
}

QTransform toQt(const Matrix& matrix)
{
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.dx, matrix.dy};
}

QPainterPath toQt(const Path& path, FillRule rule)
{
    QPainterPath result;
    // No subpath is closed here: fills close themselves, while a stroke keeps open ends unless the
    // path returns to its start.
    result.setFillRule(rule == FillRule::NonZero ? Qt::WindingFill : Qt::OddEvenFill);
    for (const auto& step : path.steps()) {
        if (step.verb == Path::Verb::Move)
            result.moveTo(pointOf(step.end));
        else if (step.verb == Path::Verb::Line)
            result.lineTo(pointOf(step.end));
        else
            result.cubicTo(pointOf(step.firstControl), pointOf(step.secondControl), pointOf(step.end));
    }
    return result;
}

} // namespace runtime
