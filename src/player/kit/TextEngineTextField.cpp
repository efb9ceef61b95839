#include "player/kit/TextEngineTextField.h"

#include "player/kit/UXConstants.h"
#include "player/texts/Locale.h"
#include "runtime/base/Text.h"
#include "runtime/display/TextBlock.h"

#include <algorithm>

namespace player {

using runtime::TextAlign;
using runtime::TextDirection;

namespace {

constexpr double INFINITE_WIDTH = 50000;
constexpr double INFINITE_HEIGHT = 10000;
/// The room above a line, as a share of its ascent.
constexpr double EXTRA_HEIGHT = 0.33;
constexpr double BORDER_THICKNESS = 0.5;

} // namespace

void TextEngineTextField::onCreated()
{
    Sprite::onCreated();
    _lineLayer->setX(LEFT_GUTTER);
    _lineLayer->setY(TOP_GUTTER);
    // The field alone decides whether its text takes the pointer.
    _lineLayer->setTakesPointer(false);
    addChild(_box);
    addChild(_lineLayer);
}

void TextEngineTextField::destroy()
{
    releaseLines();
    removeChildren();
}

void TextEngineTextField::setTextFormat(const runtime::TextFormat& format)
{
    _format = format;
    layout();
}

double TextEngineTextField::textWidth() const
{
    double widest = 0;
    for (const auto& line : _lines)
        widest = std::max(widest, line->textWidth());
    return LEFT_GUTTER + widest + RIGHT_GUTTER;
}

int TextEngineTextField::length() const
{
    return static_cast<int>(runtime::toCodePoints(_text).size());
}

double TextEngineTextField::leftInset() const
{
    return _format.leftMargin.value_or(0) + _format.blockIndent.value_or(0);
}

double TextEngineTextField::viewableWidth() const
{
    return _width - LEFT_GUTTER - RIGHT_GUTTER - leftInset() - _format.rightMargin.value_or(0);
}

double TextEngineTextField::alignedX(double lineWidth) const
{
    const double spare = sizesWidth() ? 0 : std::max(0.0, viewableWidth() - lineWidth);
    const auto align = _format.align.value_or(TextAlign::Left);
    if (align == TextAlign::Center)
        return leftInset() + spare / 2;
    const auto againstRightEdge = _isRightToLeft ? TextAlign::Left : TextAlign::Right;
    return leftInset() + (align == againstRightEdge ? spare : 0);
}

void TextEngineTextField::layout()
{
    releaseLines();
    layoutLines();
    drawBox();
}

void TextEngineTextField::releaseLines()
{
    _lineLayer->removeChildren();
    _lines.clear();
}

void TextEngineTextField::layoutLines()
{
    runtime::TextBlock block(_wordWrap ? _text : runtime::replaceAll(_text, "\n", " "), _format,
        _isRightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight);
    const double availableWidth = _wordWrap ? std::max(0.0, viewableWidth()) : INFINITE_WIDTH;
    const double availableHeight = sizesHeight() ? INFINITE_HEIGHT : _height - TOP_GUTTER - BOTTOM_GUTTER;

    _linesHeight = 0;
    for (bool first = true; first || _wordWrap; first = false) {
        const double indent = first ? _format.indent.value_or(0) : 0;
        const auto line = block.nextLine(std::max(0.0, availableWidth - indent));
        if (!line)
            return;

        line->setX(alignedX(line->textWidth()) + indent);
        line->setY(_linesHeight + line->ascent() * (1 + EXTRA_HEIGHT) + (first ? 0 : _format.leading.value_or(0)));
        _linesHeight = line->y() + line->descent();
        if (first)
            _baseline = line->ascent();
        else if (!(_linesHeight <= availableHeight))
            return;
        _lineLayer->addChild(line);
        _lines.push_back(line);
    }
}

void TextEngineTextField::drawBox()
{
    auto& graphics = _box->graphics();
    graphics.clear();
    if (_border)
        graphics.setLineStyle(BORDER_THICKNESS, _borderColor);
    graphics.beginFill(UXConstants::COLOUR_WHITE, _background ? 1 : 0);
    graphics.drawRect(sizesWidth() && !_lines.empty() ? _lines.front()->x() : 0, 0, width(), height());
    graphics.endFill();
}

std::shared_ptr<TextEngineTextField> TextFactory::getTextField(
    std::string_view text, const std::optional<runtime::TextFormat>& format, bool wordWrap)
{
    auto field = runtime::make<TextEngineTextField>();
    field->setAutoSize(TextEngineTextField::AutoSize::Left);
    field->setHeight(0);
    field->setLocale(Locale::code());
    field->setIsRightToLeft(Locale::isRightToLeft());
    field->setTakesPointer(false);
    field->setTextFormat(format.value_or(UXConstants::standardTextFormat()));
    field->setWordWrap(wordWrap);
    field->setText(text);
    return field;
}

} // namespace player
