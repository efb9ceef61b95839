/*
 * Computes with upright boxes and affine mappings. Operations that combine or round edges build
 * their result through `between`, which accepts two corners in either order. Matrices are made
 * from a placement, chained with `then` and reversed with `inverted`, so a point can go from a
 * nested space outwards and back again.
 */
#include "runtime/display/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime {

Rectangle Rectangle::between(Point corner, Point opposite)
{
    return {std::min(corner.x, opposite.x), std::min(corner.y, opposite.y), std::abs(opposite.x - corner.x),
        std::abs(opposite.y - corner.y)};
}

bool Rectangle::contains(Point point) const
{
    // Of two boxes that share an edge, just one holds a point on it: with widths of 10 at x 0 and
    // x 10, the point 10 belongs to the second.
    return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
}

Rectangle Rectangle::united(const Rectangle& other) const
{
    if (other.width == 0 && other.height == 0)
        return *this;
    if (width == 0 && height == 0)
        return other;
    return between({std::min(x, other.x), std::min(y, other.y)},
        {std::max(right(), other.right()), std::max(bottom(), other.bottom())});
}

Rectangle Rectangle::intersected(const Rectangle& other) const
{
    if (empty() || other.empty())
        return {};
    const Point first{std::max(x, other.x), std::max(y, other.y)};
    const Point last{std::min(right(), other.right()), std::min(bottom(), other.bottom())};
    // Without this test `between` would swap crossed corners and return the gap: spans 0 to 10 and
    // 20 to 30 would give 10 to 20.
    return first.x < last.x && first.y < last.y ? between(first, last) : Rectangle();
}

Rectangle Rectangle::grown(double margin) const
{
    // A margin below minus half a side leaves a negative length, which `empty()` reports as empty.
    return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
}

Rectangle Rectangle::roundedOutward() const
{
    return between({std::floor(x), std::floor(y)}, {std::ceil(right()), std::ceil(bottom())});
}

Rectangle Rectangle::rounded() const
{
    // Halves go up on both sides of zero, so -0.5 becomes 0, where `std::round` would give -1.
    // Edges are rounded, not lengths: 0.4 to 1.7 becomes 0 to 2.
    const auto nearest = [](double edge) { return std::floor(edge + 0.5); };
    return between({nearest(x), nearest(y)}, {nearest(right()), nearest(bottom())});
}

Matrix Matrix::placing(Point position, double scaleX, double scaleY, double degrees)
{
    double cosine = std::cos(degrees * std::numbers::pi / 180);
    double sine = std::sin(degrees * std::numbers::pi / 180);
    // Quarter turns must be exact, or edges would leave the pixel grid.
    if (std::fmod(degrees, 90) == 0) {
        // The cosine of 90 degrees comes out near 6e-17 because pi is inexact; rounding makes it
        // 0.
        cosine = std::round(cosine);
        sine = std::round(sine);
    }
    return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, position.x, position.y};
}

Point Matrix::map(Point point) const
{
    return {a * point.x + c * point.y + dx, b * point.x + d * point.y + dy};
}

Rectangle Matrix::map(const Rectangle& rectangle) const
{
    const Point corner = map(Point{rectangle.x, rectangle.y});
    // The two sides are mapped as directions, without the offset. One that points left or up moves
    // the corner: a width of 10 mirrored by a = -1 starts 10 further left and is still 10 wide.
    const Point across{a * rectangle.width, b * rectangle.width};
    const Point down{c * rectangle.height, d * rectangle.height};
    return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
        corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
        std::abs(across.y) + std::abs(down.y)};
}

Matrix Matrix::then(const Matrix& outer) const
{
    // The outer mapping also acts on this one's offset: a move by 5 followed by a scale of 2 moves
    // by 10.
    const Point origin = outer.map(Point{dx, dy});
    return {a * outer.a + b * outer.c, a * outer.b + b * outer.d, c * outer.a + d * outer.c, c * outer.b + d * outer.d,
        origin.x, origin.y};
}

std::optional<Matrix> Matrix::inverted() const
{
    const double determinant = a * d - b * c;
    // Refuses zero, subnormal, infinite and NaN determinants, as dividing by them gives no usable
    // numbers.
    if (!std::isnormal(determinant))
        return std::nullopt;
    // The offset is the one that takes (dx, dy) back to the origin: scale 2 with dx 10 inverts to
    // scale 0.5 with dx -5.
    return Matrix{d / determinant, -b / determinant, -c / determinant, a / determinant, (c * dy - d * dx) / determinant,
        (b * dx - a * dy) / determinant};
}

} // namespace runtime
