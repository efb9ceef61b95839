#include "player/guidance/StarableInputField.h"

#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/Tween.h"
#include "runtime/display/Stage.h"

namespace player {

using runtime::FocusEvent;
using runtime::PointerEvent;
using runtime::TextField;

namespace {

constexpr double PIN_LETTER_SPACING = 15;
constexpr double STAR_LETTER_SPACING = 10;
/// A star hangs high in its line, and this brings it to the middle of the box.
constexpr double STAR_Y = -4;

runtime::TextFormat starFormat()
{
    return UXConstants::getTextFormat(UXConstants::inputStarredTextFontSize(), UXConstants::COLOUR_LIGHT_GREY,
        "regular", runtime::TextAlign::Left, STAR_LETTER_SPACING);
}

} // namespace

void StarableInputField::onCreated()
{
    Sprite::onCreated();
    addChild(_stars);
    addChild(_field);
    addChild(_outline);
    _stars->setTakesPointer(false);
    _stars->setAutoSize(true);
    _stars->setVisible(false);
    _field->setMaxLength(MAX_CHARACTERS);
    _outline->setAlpha(0);
    updateForDPI();

    _field->addEventListener(FocusEvent::IN, {this, &StarableInputField::onFocusIn});
    _field->addEventListener(FocusEvent::OUT, {this, &StarableInputField::unfocus});
    _field->addEventListener(runtime::Event::CHANGE, {this, &StarableInputField::onChange});
    // These run after the field's own listeners, and undo whatever those did to the caret.
    for (const auto type : {PointerEvent::DOWN, PointerEvent::MOVE, runtime::KeyEvent::DOWN})
        _field->addEventListener(type, {this, &StarableInputField::keepCaretAtEnd});
}

void StarableInputField::setWidth(double width)
{
    _size.x = width;
    layOut();
}

void StarableInputField::setHeight(double height)
{
    _size.y = height;
    layOut();
}

void StarableInputField::setText(std::string_view text)
{
    if (text.size() > MAX_CHARACTERS)
        return;
    _hiddenText = text;
    showText();
}

void StarableInputField::setPinEntry(bool pinEntry)
{
    _pinEntry = pinEntry;
    _field->setAllowedCharacters(pinEntry ? std::optional<std::string_view>("0-9") : std::nullopt);
    updateForDPI();
}

void StarableInputField::setStarred(bool starred)
{
    _starred = starred;
    _stars->setVisible(starred);
    _field->setSecret(starred);
    showText();
}

void StarableInputField::setHighlightColour(runtime::Colour colour)
{
    _highlightColour = colour;
    layOut();
}

void StarableInputField::focus()
{
    _focused = true;
    if (const auto root = stage())
        root->setFocus(_field);
    keepCaretAtEnd();
    if (!runtime::Rectangle{0, 0, width(), height()}.contains(pointerPosition()))
        highlight();
}

void StarableInputField::highlight()
{
    Tween::fadeIn(*_outline);
}

void StarableInputField::unfocus()
{
    _focused = false;
    Tween::fadeOut(*_outline);
}

void StarableInputField::updateForDPI()
{
    auto format = UXConstants::inputTextFormat();
    if (_pinEntry)
        format.letterSpacing = PIN_LETTER_SPACING;
    _field->setDefaultTextFormat(format);
    _stars->setDefaultTextFormat(starFormat());
    _stars->setY(DPIcalculator::adjustForDPI(STAR_Y));
    layOut();
}

void StarableInputField::onFocusIn()
{
    if (!_focused && _field->selectable())
        focus();
}

void StarableInputField::onChange()
{
    // Edits happen at the end alone, so all that is not a blank is new, whether typed or pasted.
    const auto shown = _field->text();
    if (!_starred)
        _hiddenText = shown;
    else if (shown.size() > _hiddenText.size())
        _hiddenText += shown.substr(_hiddenText.size());
    else
        _hiddenText.resize(shown.size());
    showText();
}

void StarableInputField::keepCaretAtEnd()
{
    if (_field->anchorIndex() != _field->length() || _field->caretIndex() != _field->length())
        _field->setSelection(_field->length(), _field->length());
}

void StarableInputField::showText()
{
    _stars->setText(std::string(_hiddenText.size(), '*'));
    _stars->setX((width() - _stars->width()) / 2);
    _field->setText(_starred ? std::string(_hiddenText.size(), ' ') : _hiddenText);
    // Blanks are narrower than stars, so without a margin the caret would cut through the last star.
    if (_starred)
        _field->setTextFormat({.leftMargin = _stars->textWidth() - _field->textWidth()});
    keepCaretAtEnd();
}

void StarableInputField::layOut()
{
    GraphicsUtil::fillSprite(*this, width(), height(), UXConstants::COLOUR_WHITE);
    GraphicsUtil::drawRectangleOutline(_outline->graphics(), width(), height(), _highlightColour);

    // An empty field has no height to measure.
    _field->setText("8");
    _field->setWidth(width());
    _field->setHeight(_field->textHeight() + 2 * TextField::GUTTER);
    _field->setY((height() - _field->height()) / 2);
    showText();
}

} // namespace player
