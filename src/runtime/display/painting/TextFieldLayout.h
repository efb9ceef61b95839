#pragma once

#include "runtime/display/TextField.h"
#include "runtime/display/painting/Paragraph.h"

namespace runtime {

/// A field's lines in its own coordinates. Even an empty text has one, for the caret to stand in.
struct TextField::Layout {
    struct Line {
        ShapedLine shape;
        /// The left end of the baseline.
        Point origin;
        TextAlign align;
        double rightMargin;
    };

    std::vector<Line> lines;
    double textWidth = 0;
    double textHeight = 0;
    Rectangle box;
};

} // namespace runtime
