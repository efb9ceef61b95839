/*
 * Keeps text as code points with one shared format for each, and turns them into placed lines on
 * demand. A change that affects the lines drops the layout, and the next question about measures,
 * or the next painting, rebuilds it through layout(). That splits the text at "\n", stacks the
 * lines of each paragraph below the previous ones, and aligns them last, since an auto-sized box
 * is only known once every line has been measured.
 */
#include "runtime/display/TextField.h"

#include "runtime/base/Text.h"
#include "runtime/display/painting/Canvas.h"
#include "runtime/display/painting/TextFieldLayout.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

/// How much of a line's spare room lies to its left.
double shareOnTheLeft(TextAlign align)
{
    // Justified lines count as left-aligned here.
    return align == TextAlign::Right ? 1 : align == TextAlign::Center ? 0.5 : 0;
}

} // namespace

TextField::TextField() = default;

TextField::~TextField() = default;

std::string TextField::text() const
{
    return toUtf8(_characters);
}

void TextField::setText(std::string_view text)
{
    replaceCharacters(0, length(), toCodePoints(text));
}

void TextField::replaceCharacters(int begin, int end, std::u32string_view characters)
{
    // Characters and formats change in step, so that one index serves both. The caller passes 0 <=
    // begin <= end <= length().
    _characters.replace(begin, end - begin, characters);
    const auto place = _formats.erase(_formats.begin() + begin, _formats.begin() + end);
    _formats.insert(place, characters.size(), std::make_shared<const TextFormat>(_defaultFormat));
    dropLayout();
}

void TextField::setDefaultTextFormat(const TextFormat& format)
{
    _defaultFormat.apply(format);
    // Present characters carry formats of their own, so the default shapes the layout only while
    // there are none.
    if (_characters.empty())
        dropLayout();
}

void TextField::setTextFormat(const TextFormat& format)
{
    setTextFormat(format, 0, length());
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end)
{
    SharedFormat before;
    SharedFormat after;
    for (int position = std::max(begin, 0); position < std::min(end, length()); ++position) {
        // Neighbours that shared a format object share the changed one too. If positions 0 to 4
        // hold one object and 5 to 9 another, two new formats are made, not ten. `before` starts
        // as null, which no character holds, so the first one always makes a format.
        if (_formats[position] != before) {
            before = _formats[position];
            auto changed = *before;
            changed.apply(format);
            after = std::make_shared<const TextFormat>(std::move(changed));
        }
        _formats[position] = after;
    }
    dropLayout();
}

const TextFormat& TextField::textFormatAt(int position) const
{
    return position >= 0 && position < length() ? *_formats[position] : _defaultFormat;
}

void TextField::setWordWrap(bool wrap)
{
    if (std::exchange(_wordWrap, wrap) != wrap)
        dropLayout();
}

void TextField::setAutoSize(bool autoSize)
{
    if (std::exchange(_autoSize, autoSize) != autoSize)
        dropLayout();
}

void TextField::setWidth(double width)
{
    // NaN, infinite and negative widths are ignored. The width is kept even while auto-size
    // replaces it, and counts again when that is turned off.
    if (std::isfinite(width) && width >= 0 && std::exchange(_boxWidth, width) != width)
        dropLayout();
}

void TextField::setHeight(double height)
{
    if (std::isfinite(height) && height >= 0 && std::exchange(_boxHeight, height) != height)
        dropLayout();
}

double TextField::textWidth() const
{
    return layout().textWidth;
}

double TextField::textHeight() const
{
    // Asked first because the layout treats an empty text as one empty paragraph, which may have a
    // height.
    return _characters.empty() ? 0 : layout().textHeight;
}

int TextField::lineCount() const
{
    return _characters.empty() ? 0 : static_cast<int>(layout().lines.size());
}

Rectangle TextField::contentBounds() const
{
    // A fixed box needs no layout to tell its bounds.
    return _autoSize ? layout().box : Rectangle{0, 0, _boxWidth, _boxHeight};
}

void TextField::paintContent(Canvas& canvas) const
{
    // Intersecting keeps whatever clip the painter already has.
    canvas.painter().setClipRect(toQt(contentBounds()), Qt::IntersectClip);
    for (const auto& line : layout().lines)
        line.shape.paint(canvas, line.origin);
}

const TextField::Layout& TextField::layout() const
{
    if (_layout)
        return *_layout;

    // Stored before it is filled: layOutParagraph writes into it, and alignLines calls
    // textHeight(), which comes back to layout() and would recurse without end if it found none.
    _layout = std::make_unique<Layout>();
    int begin = 0;
    do {
        // "ab\n\ncd" gives [0, 2), [3, 3) and [4, 6). A "\n" at the very end opens no further
        // paragraph.
        const auto end = static_cast<int>(std::min(_characters.find(U'\n', begin), _characters.size()));
        layOutParagraph(begin, end);
        begin = end + 1;
    } while (begin < length());
    alignLines();
    return *_layout;
}

std::vector<TextRun> TextField::runsBetween(int begin, int end) const
{
    // The first run exists even when the range is empty, so that an empty paragraph still has a
    // format. Runs are split by the formats' values, so equal formats in separate objects stay
    // together.
    std::vector<TextRun> runs{{{}, textFormatAt(begin)}};
    for (int position = begin; position < end; ++position) {
        if (*_formats[position] != runs.back().format)
            runs.push_back({{}, *_formats[position]});
        runs.back().text += _characters[position];
    }
    return runs;
}

void TextField::layOutParagraph(int begin, int end) const
{
    const auto& format = textFormatAt(begin);
    const double left = GUTTER + format.leftMargin.value_or(0) + format.blockIndent.value_or(0);
    const double rightMargin = format.rightMargin.value_or(0);
    Paragraph paragraph(runsBetween(begin, end), {.measuresTrailingBlanks = measuresTrailingBlanks()});

    double x = left + format.indent.value_or(0);
    // Only the first line starts at the indent. In a box of 100 with an indent of 20 and no
    // margins it gets 100 - 22 - 2 = 76 pixels, and the later ones 100 - 2 - 2 = 96.
    while (const auto line = paragraph.nextLine(_wordWrap ? _boxWidth - x - rightMargin - GUTTER : INFINITE)) {
        // Leading goes above every line but the text's first, so none is left below the last.
        if (!_layout->lines.empty())
            _layout->textHeight += format.leading.value_or(0);
        const Point origin{std::exchange(x, left), GUTTER + _layout->textHeight + line->ascent()};
        _layout->lines.push_back({*line, origin, format.align.value_or(TextAlign::Left), rightMargin});
        _layout->textWidth = std::max(_layout->textWidth, line->width());
        _layout->textHeight += line->ascent() + line->descent();
    }
}

void TextField::alignLines() const
{
    const auto neededWidth = [](const Layout::Line& line) {
        return line.origin.x + line.shape.width() + line.rightMargin + GUTTER;
    };

    auto& box = _layout->box;
    // An empty text that sizes itself gets a height of 0 + 2 * 2 = 4.
    box = {0, 0, _boxWidth, _autoSize ? textHeight() + 2 * GUTTER : _boxHeight};
    // The widest line counts with its indent and margins. There must be at least one line, as the
    // maximum of an empty range is undefined.
    if (_autoSize && !_wordWrap)
        box.width = neededWidth(std::ranges::max(_layout->lines, {}, neededWidth));
    // In a box of 100, a centred line that needs 60 moves right by 40 * 0.5 = 20. A line that is
    // too wide has no spare room and keeps its left edge.
    for (auto& line : _layout->lines)
        line.origin.x += std::max(box.width - neededWidth(line), 0.0) * shareOnTheLeft(line.align);
}

void TextField::dropLayout()
{
    // Goes before the notice, so that bounds asked for during it come from the new state.
    _layout.reset();
    contentChanged();
}

} // namespace runtime
