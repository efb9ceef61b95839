#pragma once

#include "runtime/display/Geometry.h"

#include <vector>

namespace runtime {

enum class FillRule { EvenOdd, NonZero };

/// Contours of straight lines and cubic curves. Steps with a coordinate that is not finite are dropped.
class Path {
public:
    enum class Verb { Move, Line, Cubic };

    struct Step {
        Verb verb;
        Point end;
        Point firstControl;
        Point secondControl;
    };

    void moveTo(Point point);
    void lineTo(Point point);
    void cubicTo(Point firstControl, Point secondControl, Point end);
    /// A line back to where the contour began.
    void close();
    void addRectangle(const Rectangle& box);
    /// With radii of half the sides or more, it is an ellipse.
    void addRoundedRectangle(const Rectangle& box, double radiusX, double radiusY);
    void append(const Path& other);

    const std::vector<Step>& steps() const { return _steps; }
    /// Where the last step ended; the origin at first.
    Point pen() const { return _steps.empty() ? Point() : _steps.back().end; }
    Rectangle bounds() const;
    /// Open contours count as closed.
    bool encloses(Point point, FillRule rule) const;
    bool passesWithin(double distance, Point point) const;

private:
    void add(const Step& step);

    std::vector<Step> _steps;
    /// The same contours with their curves cut into short lines, for measuring and hit tests.
    std::vector<std::vector<Point>> _polylines;
};

} // namespace runtime
