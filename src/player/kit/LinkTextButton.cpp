#include "player/kit/LinkTextButton.h"

#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/TextEngineTextField.h"

#include <cmath>

namespace player {

namespace {

constexpr double UNDERLINE_GAP = 3;

} // namespace

LinkTextButton::LinkTextButton(std::string_view controlName, std::string_view accessibleName,
    std::string_view accessibleDescription, std::string_view initLabel,
    const std::optional<runtime::TextFormat>& format, bool alwaysUnderline)
    : _words{std::string(accessibleName), std::string(accessibleDescription)}
    , _label(TextFactory::getTextField(initLabel, format))
    , _defaultColour(_label->textFormat().color.value_or(UXConstants::COLOUR_BLACK))
    , _textSize(std::trunc(_label->textFormat().size.value_or(0) / DPIcalculator::DPI_MULTIPLIER()))
    , _alwaysUnderline(alwaysUnderline)
{
    setName(controlName);
}

void LinkTextButton::onCreated()
{
    BaseButton::onCreated();
    setEnableToolTip(false);
    _underline->setVisible(_alwaysUnderline);
    addChild(_label);
    addChild(_underline);
    setAccessibleProperties(_words.name, _words.description);
    layout();
}

void LinkTextButton::setLabel(std::string_view label)
{
    _label->setText(label);
    layout();
}

void LinkTextButton::highlight()
{
    if (_alwaysUnderline)
        setColour(highlightColour());
    _underline->setVisible(true);
    BaseButton::highlight();
}

void LinkTextButton::unhighlight()
{
    setColour(_defaultColour);
    _underline->setVisible(_alwaysUnderline);
    BaseButton::unhighlight();
}

void LinkTextButton::setColour(runtime::Colour colour)
{
    _label->textFormat().color = colour;
    _label->setTextFormat(_label->textFormat());
    GraphicsUtil::recolour(_underline, colour);
}

void LinkTextButton::onMouseClick()
{
    BaseButton::onMouseClick();
    reportAction();
}

void LinkTextButton::commitProperties()
{
    if (std::exchange(_changedDPI, false))
        updateForDPI();
    BaseButton::commitProperties();
}

void LinkTextButton::updateForDPI()
{
    _label->textFormat().size = DPIcalculator::adjustForDPI(_textSize);
    _label->setTextFormat(_label->textFormat());
    layout();
}

void LinkTextButton::layout()
{
    GraphicsUtil::fillSprite(*this, _label->textWidth(), _label->textHeight(), UXConstants::COLOUR_TRANSPARENT, 0);

    // On a whole row of pixels, so that the line is not smeared over two.
    _underline->setY(std::floor(_label->baseline() + TextEngineTextField::TOP_GUTTER
        + TextEngineTextField::BOTTOM_GUTTER + DPIcalculator::adjustForDPI(UNDERLINE_GAP)));
    GraphicsUtil::fillGraphics(_underline->graphics(), _label->textWidth(), 1, _defaultColour);

    setWidth(_label->textWidth());
    setHeight(_label->textHeight());
}

} // namespace player
