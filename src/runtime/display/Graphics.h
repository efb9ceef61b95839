#pragma once

#include "runtime/display/Colour.h"
#include "runtime/display/Path.h"

#include <variant>

namespace runtime {

class DisplayObject;

struct SolidFill {
    Colour colour;
    double alpha = 1;
};

struct GradientStop {
    Colour colour;
    double alpha = 1;
    /// From 0 to 255.
    double ratio = 0;
};

/// Runs across the box from left to right, and keeps its end colours beyond. A turn goes about the
/// box's centre and is stretched with the box: a quarter turn runs from its top to its bottom.
struct LinearGradient {
    std::vector<GradientStop> stops;
    Rectangle box;
    double radians = 0;
};

/// The vector drawing of a sprite or a shape. All that is drawn between a `begin` and `endFill` is one
/// outline, so overlaps become holes. A fill also shows without its `endFill`.
class Graphics {
public:
    using Fill = std::variant<SolidFill, LinearGradient>;

    struct Stroke {
        double thickness;
        SolidFill ink;
    };

    /// A filled area or a line.
    struct Figure {
        std::variant<Fill, Stroke> style;
        FillRule rule = FillRule::EvenOdd;
        Path path;
    };

    explicit Graphics(DisplayObject& owner);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// Also forgets the fill and the line style.
    void clear();

    void beginFill(Colour colour, double alpha = 1, FillRule rule = FillRule::EvenOdd);
    void beginGradientFill(LinearGradient gradient);
    void endFill();
    /// Outlines what is drawn from now on. A thickness of 0 is a hairline, and NaN is no line.
    void setLineStyle(double thickness, Colour colour = {}, double alpha = 1);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    /// A quadratic curve.
    void curveTo(double controlX, double controlY, double x, double y);
    void drawRect(double x, double y, double width, double height);
    /// The corners are quarters of an ellipse of that width and height.
    void drawRoundRect(double x, double y, double width, double height, double cornerWidth, double cornerHeight);
    void drawEllipse(double x, double y, double width, double height);
    void drawPath(const Path& path);

    /// In painting order.
    const std::vector<Figure>& figures() const { return _figures; }
    /// What was drawn with neither a fill nor a line counts here, and nowhere else.
    Rectangle bounds() const;
    /// True on any fill or line, however transparent.
    bool covers(Point point) const;

private:
    void begin(Fill fill, FillRule rule);
    void beginStroke();
    template <class Drawing>
    void draw(Drawing drawing);

    DisplayObject& _owner;
    std::vector<Figure> _figures;
    std::optional<std::size_t> _openFill;
    std::optional<std::size_t> _openStroke;
    std::optional<Stroke> _lineStyle;
    Rectangle _unstyledBounds;
    Point _pen;
};

} // namespace runtime
