#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextFormat.h"

namespace runtime {

class Paragraph;
class ShapedLine;

/// One laid-out line. Its origin is the left end of its baseline, whichever way the text runs.
class TextLine final : public DisplayObject {
public:
    TextLine(const ShapedLine& line, double ascent);
    ~TextLine() override;

    /// Without the blanks at which it was broken.
    double textWidth() const;
    /// The height of the tall letters. Accents rise above it, so the caller adds room between lines.
    double ascent() const { return _ascent; }
    double descent() const;
    /// The characters that the line has used up.
    std::string text() const;
    /// Both lines come from one block.
    bool sharesTextWith(const TextLine& other) const;

protected:
    Rectangle contentBounds() const override;
    void paintContent(Canvas& canvas) const override;

private:
    std::unique_ptr<const ShapedLine> _line;
    double _ascent;
};

enum class TextDirection { LeftToRight, RightToLeft };

/// The layout engine: it hands out a text line by line, and leaves placing the lines to the caller.
/// Shaping and breaking follow the text's script, and need no language.
class TextBlock {
public:
    /// Of what the format says about paragraphs only `TextAlign::Justify` counts. It stretches every
    /// line but the last to its full width. The direction is the one that mixed text is embedded in.
    TextBlock(std::string_view text, const TextFormat& format, TextDirection direction = TextDirection::LeftToRight);
    ~TextBlock();

    /// As much as fits, up to the next "\n", and at least one character. Null once the text is used up.
    /// The line outlives the block.
    std::shared_ptr<TextLine> nextLine(double width);

private:
    std::unique_ptr<Paragraph> _paragraph;
    double _ascent = 0;
};

} // namespace runtime
