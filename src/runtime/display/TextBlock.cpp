/*
 * Cuts a text in one format into lines that can be placed as nodes of their own. The block builds
 * its paragraph once, and each call of nextLine takes the next shaped line from it. TextLine keeps
 * its own copy of that line and answers its measures and its painting from it.
 */
#include "runtime/display/TextBlock.h"

#include "runtime/base/Text.h"
#include "runtime/display/painting/Fonts.h"
#include "runtime/display/painting/Paragraph.h"

namespace runtime {

TextLine::TextLine(const ShapedLine& line, double ascent)
    : _line(std::make_unique<ShapedLine>(line))
    , _ascent(ascent)
{
}

// Stands here because the header only declares ShapedLine, and destroying the unique_ptr needs the
// complete type.
TextLine::~TextLine() = default;

double TextLine::textWidth() const
{
    return _line->width();
}

double TextLine::descent() const
{
    return _line->descent();
}

std::string TextLine::text() const
{
    return _line->text();
}

bool TextLine::sharesTextWith(const TextLine& other) const
{
    return _line->sharesParagraphWith(*other._line);
}

Rectangle TextLine::contentBounds() const
{
    return _line->bounds();
}

void TextLine::paintContent(Canvas& canvas) const
{
    _line->paint(canvas, {});
}

TextBlock::TextBlock(std::string_view text, const TextFormat& format, TextDirection direction)
{
    // Without a paragraph nextLine returns null from its first call on.
    if (text.empty())
        return;
    // Taken from the format alone, so all lines of a block report the same ascent, whatever their
    // glyphs.
    _ascent = ascenderHeight(format);
    const TextRun run{toCodePoints(text), format};
    _paragraph = std::make_unique<Paragraph>(
        std::span(&run, 1), Paragraph::Options{.rightToLeft = direction == TextDirection::RightToLeft});
}

TextBlock::~TextBlock() = default;

std::shared_ptr<TextLine> TextBlock::nextLine(double width)
{
    const auto line = _paragraph ? _paragraph->nextLine(width) : std::nullopt;
    return line ? make<TextLine>(*line, _ascent) : nullptr;
}

} // namespace runtime
