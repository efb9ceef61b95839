/*
 * Lays text runs out at a large pixel size with QTextLayout and hands back lines measured in
 * ordinary pixels. The constructor picks one enlargement for all runs, joins them into one string
 * with format ranges and begins the layout. Calls to nextLine() then cut lines from it in order,
 * and the width may differ from one to the next. Lengths given to the layout are multiplied by the
 * enlargement, and those read from it are divided by it.
 */
#include "runtime/display/painting/Paragraph.h"

#include "runtime/display/painting/Canvas.h"
#include "runtime/display/painting/Fonts.h"

#include <QGlyphRun>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <ranges>

namespace runtime {

namespace {

/// The pixel size at which a paragraph's largest text is laid out.
constexpr double ENLARGED_SIZE = 512;
/// Well inside the range of Qt's fixed-point numbers.
constexpr double WIDEST_ENLARGED_LINE = 4e6;

bool joins(char32_t character)
{
    const auto type = QChar::joiningType(character);
    return type != QChar::Joining_None && type != QChar::Joining_Transparent;
}

/// Gaps would tear apart the letters of a script such as Arabic.
QTextCharFormat characterFormat(TextFormat format, double enlargement, bool joining)
{
    if (joining)
        format.letterSpacing.reset();
    QTextCharFormat result;
    result.setFont(fontFor(format, enlargement));
    result.setForeground(toQt(format.color.value_or(Colour())));
    return result;
}

/// Each character keeps its place, so that positions stay true.
char32_t asLaidOut(char32_t character)
{
    constexpr char32_t ZERO_WIDTH_SPACE = 0x200B;
    if (character == U'\n')
        return QChar::LineSeparator;
    // A carriage return takes no width, so "\r\n" breaks the line once but still counts as two
    // positions.
    return character == U'\r' ? ZERO_WIDTH_SPACE : character == U'\t' ? U' ' : character;
}

// Splits a run into ranges wherever joining and other characters meet, as only the latter may have
// letter spacing. Two Latin letters and then two Arabic ones give ranges 0 to 2 and 2 to 4. Starts
// and lengths count UTF-16 units, not code points.
void appendRun(QString& text, QList<QTextLayout::FormatRange>& ranges, const TextRun& run, double enlargement)
{
    std::optional<bool> joining;
    for (const char32_t character : run.text) {
        // A mark follows the character before it, so that it is not cut off from its base letter.
        const bool joinsNow = QChar::isMark(character) ? joining.value_or(false) : joins(character);
        // The empty optional differs from both true and false, so the first character always opens
        // a range and ranges.last() belongs to this run.
        if (std::exchange(joining, joinsNow) != joinsNow)
            ranges.append({static_cast<int>(text.size()), 0, characterFormat(run.format, enlargement, joinsNow)});
        text.append(QStringView(QChar::fromUcs4(asLaidOut(character))));
        ranges.last().length = static_cast<int>(text.size()) - ranges.last().start;
    }
}

QTextOption textOption(const TextFormat& format, Paragraph::Options options)
{
    // Qt only justifies. Other alignments are laid out flush left, and AlignAbsolute keeps Qt from
    // mirroring that for right-to-left text.
    QTextOption option(format.align == TextAlign::Justify ? Qt::AlignJustify : Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    if (options.rightToLeft)
        option.setTextDirection(*options.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    if (options.measuresTrailingBlanks)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

QRectF inkOf(const QTextLine& line)
{
    QRectF ink;
    for (const auto& run : line.glyphRuns()) {
        const auto font = run.rawFont();
        const auto glyphs = run.glyphIndexes();
        const auto positions = run.positions();
        // Uniting with a null rectangle gives the other one, so the first glyph starts the box and
        // a line without ink returns a null one.
        for (qsizetype index = 0; index < glyphs.size(); ++index)
            ink |= font.boundingRect(glyphs[index]).translated(positions[index]);
    }
    return ink;
}

} // namespace

ShapedLine::ShapedLine(std::shared_ptr<const QTextLayout> layout, QTextLine line, double enlargement)
    : _layout(std::move(layout))
    , _line(line)
    , _enlargement(enlargement)
{
    // The glyphs come first: asking for them is what makes Qt justify the line.
    const auto ink = inkOf(_line);
    // After this shift the left end of the baseline is at 0, 0, and ink above the baseline has a
    // negative y.
    const auto box = (ink | _line.naturalTextRect()).translated(-layoutOrigin());
    _bounds = {box.x() / enlargement, box.y() / enlargement, box.width() / enlargement, box.height() / enlargement};
}

QPointF ShapedLine::layoutOrigin() const
{
    // nextLine() leaves each line at the layout's y of 0, so the ascent alone gives the baseline.
    return {_line.naturalTextRect().left(), _line.ascent()};
}

std::string ShapedLine::text() const
{
    // Only line breaks are turned back. A tab stays a space and a carriage return a zero-width
    // space, as asLaidOut() made them.
    return _layout->text()
        .mid(_line.textStart(), _line.textLength())
        .replace(QChar::LineSeparator, u'\n')
        .toStdString();
}

double ShapedLine::caretX(int position) const
{
    // Qt counts UTF-16 units. After one emoji outside the basic plane, position 1 is index 2. A
    // position past the end takes the whole text.
    const auto before = _layout->text().toStdU32String().substr(0, position);
    const auto index = static_cast<int>(QString::fromStdU32String(before).size());
    return (_line.cursorToX(index) - layoutOrigin().x()) / _enlargement;
}

int ShapedLine::positionAt(double x) const
{
    // NaN and points left of the line count as its left end. The cursor index found there is
    // turned back into code points, the reverse of caretX().
    const double enlarged = std::isnan(x) ? 0 : std::clamp(x * _enlargement, 0.0, WIDEST_ENLARGED_LINE);
    return static_cast<int>(_layout->text().left(_line.xToCursor(enlarged + layoutOrigin().x())).toUcs4().size());
}

void ShapedLine::paint(Canvas& canvas, Point origin) const
{
    auto& painter = canvas.painter();
    painter.save();
    painter.translate(origin.x, origin.y);
    painter.scale(1 / _enlargement, 1 / _enlargement);
    _line.draw(&painter, -layoutOrigin());
    painter.restore();
}

// The largest run sets the enlargement for all, which keeps their proportions: with sizes 16 and 8
// it is 32, and they are laid out at 512 and 256.
Paragraph::Paragraph(std::span<const TextRun> runs, Options options)
    : _enlargement(ENLARGED_SIZE
          / std::ranges::max(runs | std::views::transform([](const TextRun& run) { return fontSize(run.format); })))
{
    QString text;
    QList<QTextLayout::FormatRange> ranges;
    for (const auto& run : runs)
        appendRun(text, ranges, run, _enlargement);

    _layout = std::make_shared<QTextLayout>(text, fontFor(runs.front().format, _enlargement));
    _layout->setFormats(ranges);
    _layout->setTextOption(textOption(runs.front().format, options));
    _layout->setCacheEnabled(true);
    _layout->beginLayout();
}

std::optional<ShapedLine> Paragraph::nextLine(double width)
{
    if (_usedUp)
        return std::nullopt;
    auto line = _layout->createLine();
    // NaN, zero and negative widths all become 0, and an infinite one is capped.
    line.setLineWidth(width > 0 ? std::min(width * _enlargement, WIDEST_ENLARGED_LINE) : 0);
    // This is checked after the line is made, so an empty text, where 0 >= 0 holds, still gives
    // one line.
    _usedUp = line.textStart() + line.textLength() >= _layout->text().size();
    return ShapedLine(_layout, line, _enlargement);
}

} // namespace runtime
