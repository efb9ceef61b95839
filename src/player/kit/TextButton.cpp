#include "player/kit/TextButton.h"

#include "player/kit/GraphicsUtil.h"
#include "player/kit/TextEngineTextField.h"
#include "player/kit/Tween.h"

namespace player {

TextButton::TextButton(std::string_view controlName, std::string_view accessibleName, std::string_view label,
    runtime::Colour backgroundColour)
    : _accessibleName(accessibleName)
    , _backgroundColour(backgroundColour)
    , _label(TextFactory::getTextField(label, UXConstants::headingTextFormat()))
{
    setName(controlName);
}

void TextButton::onCreated()
{
    BaseButton::onCreated();
    setEnableToolTip(false);
    _highlight->setAlpha(0);
    addChild(_highlight);
    addChild(_label);
    setAccessibleProperties(_accessibleName);
}

const std::string& TextButton::label() const
{
    return _label->text();
}

void TextButton::setLabel(std::string_view label)
{
    _label->setText(label);
    layout();
}

void TextButton::highlight()
{
    Tween::fadeIn(*_highlight);
    BaseButton::highlight();
}

void TextButton::unhighlight()
{
    Tween::fadeOut(*_highlight);
    BaseButton::unhighlight();
}

void TextButton::onMouseClick()
{
    BaseButton::onMouseClick();
    unhighlight();
}

void TextButton::commitProperties()
{
    if (_changedDPI)
        _label->setTextFormat(UXConstants::headingTextFormat());
    if (std::exchange(_changedHighlightColour, false) || _changedSize || _changedDPI)
        layout();
    BaseButton::commitProperties();
}

void TextButton::layout()
{
    GraphicsUtil::fillSprite(*this, width(), height(), _backgroundColour);
    GraphicsUtil::fillGraphics(_highlight->graphics(), width(), height(), highlightColour());
    _label->setX((width() - _label->textWidth()) / 2);
    _label->setY((height() - _label->textHeight()) / 2);
}

} // namespace player
