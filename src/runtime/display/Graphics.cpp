/*
 * Records drawing calls as a list of figures, each an outline with one fill or one line style.
 * Starting a fill or a line appends a figure and keeps its index; each drawing call then hands a
 * small function to `draw`, which applies it to the open figures, or only measures it when none is
 * open. The shared pen lets a new figure start where the last drawing stopped. Hit tests and
 * bounds read the same list.
 */
#include "runtime/display/Graphics.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace runtime {

Graphics::Graphics(DisplayObject& owner)
    : _owner(owner)
{
}

void Graphics::clear()
{
    if (!_figures.empty())
        _owner.contentChanged();
    _figures.clear();
    _openFill.reset();
    _openStroke.reset();
    _lineStyle.reset();
    _unstyledBounds = {};
    _pen = {};
}

void Graphics::beginFill(Colour colour, double alpha, FillRule rule)
{
    begin(SolidFill{colour, alpha}, rule);
}

void Graphics::beginGradientFill(LinearGradient gradient)
{
    begin(std::move(gradient), FillRule::EvenOdd);
}

void Graphics::endFill()
{
    // The line gets its last side back to the start, so a triangle needs just two `lineTo` calls.
    // This must happen while the fill is still open, so that both outlines stay alike.
    if (_openFill && _openStroke)
        draw([](Path& path) { path.close(); });
    // The line figure stays open, so later drawing continues as an outline without a fill.
    _openFill.reset();
}

void Graphics::setLineStyle(double thickness, Colour colour, double alpha)
{
    _lineStyle.reset();
    // An infinite thickness also means no line, and a negative one becomes a hairline.
    if (std::isfinite(thickness))
        _lineStyle = Stroke{std::max(thickness, 0.0), {colour, alpha}};
    // A figure has one style, so a new style needs a new figure; what was drawn before keeps its
    // own.
    beginStroke();
}

void Graphics::moveTo(double x, double y)
{
    draw([&](Path& path) { path.moveTo({x, y}); });
}

void Graphics::lineTo(double x, double y)
{
    draw([&](Path& path) { path.lineTo({x, y}); });
}

void Graphics::curveTo(double controlX, double controlY, double x, double y)
{
    // Raises the quadratic curve to a cubic: each control point lies two thirds of the way from
    // its end to the quadratic one. From x 0 to 6 with control 3, the cubic controls are 2 and 4.
    const auto asCubicControl = [&](Point end) {
        return Point{(end.x + 2 * controlX) / 3, (end.y + 2 * controlY) / 3};
    };
    draw([&](Path& path) { path.cubicTo(asCubicControl(path.pen()), asCubicControl({x, y}), {x, y}); });
}

void Graphics::drawRect(double x, double y, double width, double height)
{
    draw([&](Path& path) { path.addRectangle({x, y, width, height}); });
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double cornerWidth, double cornerHeight)
{
    // The caller gives the full width and height of the corner ellipse, and the path takes half of
    // each.
    draw([&](Path& path) { path.addRoundedRectangle({x, y, width, height}, cornerWidth / 2, cornerHeight / 2); });
}

void Graphics::drawEllipse(double x, double y, double width, double height)
{
    // Corners as large as the box meet in the middle of each side, which leaves no straight part.
    drawRoundRect(x, y, width, height, width, height);
}

void Graphics::drawPath(const Path& path)
{
    draw([&](Path& outline) { outline.append(path); });
}

Rectangle Graphics::bounds() const
{
    Rectangle all = _unstyledBounds;
    for (const auto& figure : _figures) {
        const auto* stroke = std::get_if<Stroke>(&figure.style);
        // Each figure starts with a `moveTo`, so a single step means that nothing was drawn, and
        // the pen's place must not stretch the box. A line reaches half its thickness beyond its
        // path: 2 on each side for 4.
        if (figure.path.steps().size() > 1)
            all = all.united(figure.path.bounds().grown(stroke ? stroke->thickness / 2 : 0));
    }
    return all;
}

bool Graphics::covers(Point point) const
{
    return std::ranges::any_of(_figures, [&](const Figure& figure) {
        // A hairline is hit as if it were 1 thick, or a thickness of 0 could hardly be touched.
        if (const auto* stroke = std::get_if<Stroke>(&figure.style))
            return figure.path.passesWithin(std::max(stroke->thickness, 1.0) / 2, point);
        return figure.path.encloses(point, figure.rule);
    });
}

void Graphics::begin(Fill fill, FillRule rule)
{
    // Must come first: it closes the previous outline through indices that are replaced below.
    endFill();
    // An index stays valid when the vector grows, where a pointer to the figure would not.
    _openFill = _figures.size();
    _figures.push_back({std::move(fill), rule});
    _figures.back().path.moveTo(_pen);
    // The outline lies over its fill.
    beginStroke();
}

void Graphics::beginStroke()
{
    _openStroke.reset();
    if (!_lineStyle)
        return;
    _openStroke = _figures.size();
    _figures.push_back({*_lineStyle});
    _figures.back().path.moveTo(_pen);
}

template <class Drawing>
void Graphics::draw(Drawing drawing)
{
    if (!_openFill && !_openStroke) {
        // A throwaway path works out the extent and the new pen position, so unstyled drawing adds
        // to the bounds but leaves no figure.
        Path unstyled;
        unstyled.moveTo(_pen);
        drawing(unstyled);
        _unstyledBounds = _unstyledBounds.united(unstyled.bounds());
        _pen = unstyled.pen();
        return;
    }
    // The fill and its line receive the same steps, each in its own path.
    for (const auto open : {_openFill, _openStroke}) {
        if (open) {
            drawing(_figures[*open].path);
            _pen = _figures[*open].path.pen();
        }
    }
    _owner.contentChanged();
}

} // namespace runtime
