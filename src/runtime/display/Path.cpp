/*
 * Records contours step by step and answers geometric questions about them. The public drawing
 * calls all end in `add`, which keeps two forms in parallel: the steps as given, and one polyline
 * per contour with its curves cut into lines. Bounds and hit tests read only the polylines, which
 * hold at least one point each.
 */
#include "runtime/display/Path.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr int LINES_PER_CURVE = 16;
/// How far along its tangents a cubic's controls lie when it follows a quarter of an ellipse.
constexpr double ARC_CONTROL = 0.5522847498;

bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

Point mix(Point from, Point to, double share)
{
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

Point pointOnCurve(Point start, const Path::Step& curve, double share)
{
    // De Casteljau's scheme: neighbouring points are blended until one is left, which lies on the
    // curve.
    const Point first = mix(start, curve.firstControl, share);
    const Point second = mix(curve.firstControl, curve.secondControl, share);
    const Point third = mix(curve.secondControl, curve.end, share);
    return mix(mix(first, second, share), mix(second, third, share), share);
}

/// 1 or -1, by its direction, for an edge that a ray from the point to the left crosses.
int crossing(Point from, Point to, Point point)
{
    // An end at the point's own height counts as above it, so a corner shared by two edges is not
    // counted twice. At height 5, the edge from 0 to 5 gives nothing and the one from 5 to 10
    // counts. Level edges also end here, which keeps the division below from dividing by zero.
    if ((from.y <= point.y) == (to.y <= point.y))
        return 0;
    if (std::lerp(from.x, to.x, (point.y - from.y) / (to.y - from.y)) > point.x)
        return 0;
    return to.y > from.y ? 1 : -1;
}

double distanceToLine(Point from, Point to, Point point)
{
    const Point line{to.x - from.x, to.y - from.y};
    const double squaredLength = line.x * line.x + line.y * line.y;
    const double along = (point.x - from.x) * line.x + (point.y - from.y) * line.y;
    // The clamp keeps the nearest point on the edge, and an edge without length uses its start.
    // From (0, 0) to (10, 0), the point (13, 4) gives 130 / 100, clamped to 1, and so a distance
    // of 5.
    const Point nearest = mix(from, to, squaredLength > 0 ? std::clamp(along / squaredLength, 0.0, 1.0) : 0);
    return std::hypot(point.x - nearest.x, point.y - nearest.y);
}

} // namespace

void Path::moveTo(Point point)
{
    add({Verb::Move, point});
}

void Path::lineTo(Point point)
{
    add({Verb::Line, point});
}

void Path::cubicTo(Point firstControl, Point secondControl, Point end)
{
    add({Verb::Cubic, end, firstControl, secondControl});
}

void Path::close()
{
    // A contour that is already back at its start, or is only a move, gets no extra line.
    if (!_polylines.empty() && pen() != _polylines.back().front())
        lineTo(_polylines.back().front());
}

void Path::addRectangle(const Rectangle& box)
{
    // Checked for the whole box, because `add` would drop only the bad corners and leave a
    // distorted contour.
    if (!isFinite({box.right(), box.bottom()}))
        return;
    moveTo({box.x, box.y});
    lineTo({box.right(), box.y});
    lineTo({box.right(), box.bottom()});
    lineTo({box.x, box.bottom()});
    close();
}

void Path::addRoundedRectangle(const Rectangle& box, double radiusX, double radiusY)
{
    // Written as a negation so that a radius that is not a number also gives plain corners.
    if (!(radiusX > 0 && radiusY > 0) || box.empty())
        return addRectangle(box);

    // Opposite corners may meet but not overlap: in a box of 100 by 40, radii of 30 become 30 and
    // 20.
    const double insetX = std::min(radiusX, box.width / 2);
    const double insetY = std::min(radiusY, box.height / 2);
    const auto roundCorner = [this](Point from, Point corner, Point to) {
        lineTo(from);
        cubicTo(mix(from, corner, ARC_CONTROL), mix(to, corner, ARC_CONTROL), to);
    };
    const double right = box.right();
    const double bottom = box.bottom();
    moveTo({box.x + insetX, box.y});
    roundCorner({right - insetX, box.y}, {right, box.y}, {right, box.y + insetY});
    roundCorner({right, bottom - insetY}, {right, bottom}, {right - insetX, bottom});
    roundCorner({box.x + insetX, bottom}, {box.x, bottom}, {box.x, bottom - insetY});
    roundCorner({box.x, box.y + insetY}, {box.x, box.y}, {box.x + insetX, box.y});
}

void Path::append(const Path& other)
{
    for (const auto& step : other._steps)
        add(step);
}

Rectangle Path::bounds() const
{
    std::optional<Point> first;
    Point last;
    for (const auto& polyline : _polylines) {
        // A lone move draws nothing, so it must not stretch the bounds.
        if (polyline.size() < 2)
            continue;
        if (!first)
            first = last = polyline.front();
        for (const Point point : polyline) {
            first = {std::min(first->x, point.x), std::min(first->y, point.y)};
            last = {std::max(last.x, point.x), std::max(last.y, point.y)};
        }
    }
    return first ? Rectangle::between(*first, last) : Rectangle();
}

bool Path::encloses(Point point, FillRule rule) const
{
    int winding = 0;
    for (const auto& polyline : _polylines) {
        // Starting from the last point adds the edge that closes an open contour.
        Point from = polyline.back();
        for (const Point to : polyline) {
            winding += crossing(from, to, point);
            from = to;
        }
    }
    // Each crossing adds 1 or -1, so the sum is odd exactly when the number of crossings is. Two
    // nested contours in the same direction give 2 inside both: filled by `NonZero`, empty by
    // `EvenOdd`.
    return rule == FillRule::NonZero ? winding != 0 : winding % 2 != 0;
}

bool Path::passesWithin(double distance, Point point) const
{
    const auto isNear = [&](Point from, Point to) { return distanceToLine(from, to, point) <= distance; };
    return std::ranges::any_of(_polylines,
        [&](const auto& polyline) { return std::ranges::adjacent_find(polyline, isNear) != polyline.end(); });
}

void Path::add(const Step& step)
{
    // Tested before anything is touched, so a dropped step leaves both forms as they were.
    if (!isFinite(step.end) || !isFinite(step.firstControl) || !isFinite(step.secondControl))
        return;

    if (step.verb == Verb::Move) {
        // A move that nothing followed leaves no contour.
        if (!_steps.empty() && _steps.back().verb == Verb::Move) {
            // The step and its polyline go together, to keep one polyline for each move.
            _steps.pop_back();
            _polylines.pop_back();
        }
        _polylines.emplace_back();
    } else if (_steps.empty()) {
        // A path always starts with a move: a first line to (10, 0) is stored as a move to the
        // origin and then the line.
        moveTo({});
    }

    if (step.verb == Verb::Cubic) {
        // `pen` still gives the curve's start here, because the step is stored only after the
        // loop. The loop adds 15 points between the ends, and the end itself follows below.
        for (int line = 1; line < LINES_PER_CURVE; ++line)
            _polylines.back().push_back(pointOnCurve(pen(), step, static_cast<double>(line) / LINES_PER_CURVE));
    }
    _polylines.back().push_back(step.end);
    _steps.push_back(step);
}

} // namespace runtime
