#pragma once

#include <optional>

// Lengths are in device pixels at scale 1. The y axis points down, so angles grow clockwise.
namespace runtime {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelSize&) const = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Rectangle between(Point corner, Point opposite);

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    /// Also true when a side is NaN.
    bool empty() const { return !(width > 0 && height > 0); }
    /// The right and bottom edges lie outside.
    bool contains(Point point) const;

    /// A rectangle with neither width nor height adds nothing.
    Rectangle united(const Rectangle& other) const;
    Rectangle intersected(const Rectangle& other) const;
    Rectangle grown(double margin) const;
    /// The whole pixels that it touches.
    Rectangle roundedOutward() const;
    /// With each edge on the nearest pixel boundary.
    Rectangle rounded() const;

    bool operator==(const Rectangle&) const = default;
};

/// Takes (x, y) to (a x + c y + dx, b x + d y + dy).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double dx = 0;
    double dy = 0;

    /// Scales, then turns, then moves.
    static Matrix placing(Point position, double scaleX, double scaleY, double degrees);

    Point map(Point point) const;
    /// The upright box around the mapped corners.
    Rectangle map(const Rectangle& rectangle) const;
    /// This mapping, followed by the other.
    Matrix then(const Matrix& outer) const;
    /// Nothing when the mapping flattens the plane.
    std::optional<Matrix> inverted() const;
    /// Neither turned nor mirrored.
    bool upright() const { return b == 0 && c == 0 && a > 0 && d > 0; }
};

} // namespace runtime
