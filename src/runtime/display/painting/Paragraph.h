#pragma once

#include "runtime/display/Geometry.h"
#include "runtime/display/TextFormat.h"

#include <QTextLayout>
#include <memory>
#include <span>

namespace runtime {

class Canvas;

/// One line of a `Paragraph`, which it outlives. Lengths are pixels from the left end of its baseline,
/// and positions count code points from the paragraph's start.
class ShapedLine {
public:
    double width() const { return _line.naturalTextRect().width() / _enlargement; }
    double ascent() const { return _line.ascent() / _enlargement; }
    double descent() const { return _line.descent() / _enlargement; }
    /// The line's box, and whatever ink sticks out of it.
    const Rectangle& bounds() const { return _bounds; }
    std::string text() const;
    /// Both were broken from one paragraph.
    bool sharesParagraphWith(const ShapedLine& other) const { return _layout == other._layout; }

    double caretX(int position) const;
    int positionAt(double x) const;

    void paint(Canvas& canvas, Point origin) const;

private:
    friend class Paragraph;

    ShapedLine(std::shared_ptr<const QTextLayout> layout, QTextLine line, double enlargement);

    QPointF layoutOrigin() const;

    std::shared_ptr<const QTextLayout> _layout;
    QTextLine _line;
    double _enlargement;
    Rectangle _bounds;
};

/// Shapes text and breaks it into lines. Qt rounds font sizes to whole pixels, so the text is laid out
/// much enlarged and unhinted, and is scaled down again when it is measured and painted.
class Paragraph {
public:
    struct Options {
        /// Unless it is given, the first letter decides.
        std::optional<bool> rightToLeft;
        bool measuresTrailingBlanks = false;
    };

    /// There is at least one run, and the first says whether the lines are justified.
    Paragraph(std::span<const TextRun> runs, Options options);

    /// Nothing once the text is used up. An empty paragraph has one line.
    std::optional<ShapedLine> nextLine(double width);

private:
    std::shared_ptr<QTextLayout> _layout;
    double _enlargement;
    bool _usedUp = false;
};

} // namespace runtime
