/*
 * Draws a text label on a filled body with a triangle under it, sized to fit its text. Setting a
 * text measures the field first, then render derives the body from it, centres the text and places
 * the triangle. A change of density goes through the same steps with a new font size. Presses go
 * out on the bus with whatever the tip was last shown for.
 */
#include "player/controls/tooltips/ToolTip.h"

#include "player/context/SimpleEventBus.h"
#include "player/controls/markers/ChapterMarker.h"
#include "player/controls/tooltips/TipEvents.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/TextEngineTextField.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::PointerEvent;
using runtime::roundHalfUp;

namespace {

constexpr double TEXT_SIZE = 13;
/// Pixels at any density: the field's gutters push its text down by as much.
constexpr double TEXT_LIFT = 4;

} // namespace

double ToolTip::TRIANGLE_SIZE()
{
    return roundHalfUp(DPIcalculator::adjustForDPI(12));
}

double ToolTip::MIN_TIP_WIDTH()
{
    return roundHalfUp(DPIcalculator::adjustForDPI(10));
}

void ToolTip::onCreated()
{
    Sprite::onCreated();
    SimpleEventBus::addEventListener(DPIcalculator::DPI_CHANGE, {this, &ToolTip::onDPIchange});
    createChildren();
    addEventListener(PointerEvent::DOWN, {this, &ToolTip::onPress}, runtime::Capture::Yes);
}

void ToolTip::destroy()
{
    SimpleEventBus::removeEventListener(DPIcalculator::DPI_CHANGE, {this, &ToolTip::onDPIchange});
    removeEventListener(PointerEvent::DOWN, {this, &ToolTip::onPress}, runtime::Capture::Yes);
}

void ToolTip::createChildren()
{
    auto format = UXConstants::standardTextFormat();
    format.size = DPIcalculator::adjustForDPI(TEXT_SIZE);
    format.color = UXConstants::COLOUR_BLACK;
    format.bold = false;
    _textField = TextFactory::getTextField({}, format);
    _textField->setTakesPointer(true);
    addChild(_textField);
    fillTriangle();
    addChild(_triangle);
}

void ToolTip::set(std::string_view text, bool bold, runtime::Colour colour, bool expandTimeTooltip,
    const std::shared_ptr<runtime::DisplayObject>& triggeredBy)
{
    _triggeredBy = triggeredBy;
    if (text.empty())
        return;

    setName(text);
    // Under a pointer at rest, the seek bar asks for the same tip at every time update.
    auto& format = _textField->textFormat();
    if (text != _textField->text() || format.bold != bold || format.color != colour) {
        format.bold = bold;
        format.color = colour;
        _textField->setText(text);
        fitText();
    }
    setTakesPointer(!bold);
    setChildrenTakePointer(!bold);
    // It runs for an unchanged text too, as the expanded height may differ. It also puts the
    // triangle back under the middle, so a caller who wants it elsewhere must call
    // positionTriangle after this.
    render(expandTimeTooltip);
}

void ToolTip::fitText()
{
    using AutoSize = TextEngineTextField::AutoSize;
    auto& field = *_textField;
    field.setAutoSize(AutoSize::Left);
    field.setWordWrap(false);
    // Callers edit the format in place, so it is handed back to the field before anything is
    // measured.
    field.setTextFormat(field.textFormat());

    // The text was measured unwrapped. If it is too wide or has a line break, it is wrapped at the
    // limit and the field then shrinks to its longest line: with a limit of 200, a text of 320
    // might wrap into lines of 170 at most, and the field becomes 170 plus the margin.
    if (field.text().find('\n') != std::string::npos || field.textWidth() > UXConstants::TOOL_TIP_MAX_WIDTH()) {
        field.setWidth(UXConstants::TOOL_TIP_MAX_WIDTH());
        field.setWordWrap(true);
        // Without its margin the longest line would break again.
        field.setWidth(std::ceil(field.textWidth() + field.textFormat().rightMargin.value_or(0)));
    } else {
        field.setWidth(std::ceil(field.textWidth()));
        field.setHeight(UXConstants::TOOL_TIP_DEFAULT_HEIGHT());
        field.setAutoSize(AutoSize::None);
    }
}

void ToolTip::render(bool expandTimeTooltip)
{
    const double padding = UXConstants::TOOL_TIP_PADDING();
    // The padding is taken off because it is added again below. With a chapter height of 40 and a
    // padding of 6, the least is 34 and the body comes out at 40.
    const double leastTextHeight =
        expandTimeTooltip ? ChapterMarker::HEIGHT() - padding : UXConstants::TOOL_TIP_DEFAULT_HEIGHT();
    const runtime::Point size{roundHalfUp(std::max(_textField->textWidth() + 2 * padding, MIN_TIP_WIDTH())),
        roundHalfUp(std::max(_textField->height(), leastTextHeight) + padding)};
    if (std::exchange(_bodySize, size) != size)
        GraphicsUtil::fillSprite(*this, size.x, size.y, BACKGROUND_COLOUR);

    _textField->setX(roundHalfUp((size.x - _textField->textWidth()) / 2));
    // In a body 30 high, a field of 24 lands at y 1 instead of 3, since the lift is halved along
    // with the rest.
    _textField->setY(roundHalfUp((size.y - _textField->height() - TEXT_LIFT) / 2));
    _triangle->setY(size.y);
    positionTriangle(x() + size.x / 2);
}

void ToolTip::positionTriangle(double x)
{
    const double left = roundHalfUp(x - this->x()) - TRIANGLE_SIZE() / 2;
    // Keeps the whole triangle under the body. For a tip at x 100, 80 wide, with a base of 12, the
    // point 105 gives -1 and becomes 0, and the point 178 gives 72 and becomes 68.
    _triangle->setX(roundHalfUp(std::max(0.0, std::min(left, width() - TRIANGLE_SIZE()))));
}

void ToolTip::fillTriangle()
{
    const double base = TRIANGLE_SIZE();
    auto& graphics = _triangle->graphics();
    graphics.clear();
    graphics.beginFill(BACKGROUND_COLOUR);
    graphics.moveTo(0, 0);
    graphics.lineTo(base, 0);
    graphics.lineTo(base / 2, base / 2);
    graphics.endFill();
}

void ToolTip::onDPIchange()
{
    _textField->textFormat().size = DPIcalculator::adjustForDPI(TEXT_SIZE);
    fitText();
    fillTriangle();
    render();
}

void ToolTip::onPress()
{
    SimpleEventBus::dispatchEvent(TooltipMouseEvent(_triggeredBy.lock()));
}

} // namespace player
