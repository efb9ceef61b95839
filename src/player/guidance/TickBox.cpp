#include "player/guidance/TickBox.h"

#include "player/beacons/StatsLogger.h"
#include "player/guidance/GuidanceControls.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/TextEngineTextField.h"
#include "player/records/StatsData.h"

namespace player {

using runtime::PointerEvent;

TickBox::TickBox(std::string_view defaultName, std::string_view defaultAccessibleName, std::string_view toggledName,
    std::string_view toggledAccessibleName, std::string_view copy)
    : _defaultNames{std::string(defaultName), std::string(defaultAccessibleName)}
    , _toggledNames{std::string(toggledName), std::string(toggledAccessibleName)}
    , _tick(IconsUtil::TICK())
    , _label(TextFactory::getTextField(copy))
{
}

void TickBox::onCreated()
{
    AccessibleSprite::onCreated();
    addChild(_box);
    addChild(_tick);
    addChild(_outline);
    addChild(_label);
    setChildrenTakePointer(false);
    setEnableToolTip(false);
    _outline->setVisible(false);
    showSelection();
    layOut();
    addEventListener(PointerEvent::CLICK, {this, &TickBox::onClick});
}

void TickBox::setSelected(bool selected)
{
    if (std::exchange(_selected, selected) != selected)
        showSelection();
}

void TickBox::showSelection()
{
    _tick->setVisible(_selected);
    setName(names().control);
    setAccessibleProperties(names().accessible);
}

void TickBox::setHighlightColour(runtime::Colour colour)
{
    _highlightColour = colour;
    layOut();
}

void TickBox::focusActivated()
{
    _lastAction = StatsData::ACTION_KEY_PRESS;
    dispatchEvent(PointerEvent(PointerEvent::CLICK));
}

void TickBox::focusIn()
{
    _outline->setVisible(!bounds().contains(pointerPosition()));
}

void TickBox::focusOut()
{
    _outline->setVisible(false);
}

void TickBox::onClick()
{
    const auto action = std::exchange(_lastAction, {});
    if (!enabled() || !trackActions)
        return;
    setSelected(!_selected);
    StatsLogger::trackAction(name(), action.empty() ? StatsData::ACTION_CLICK : action);
}

void TickBox::commitProperties()
{
    if (_changedDPI)
        layOut();
    AccessibleSprite::commitProperties();
}

void TickBox::layOut()
{
    const int side = DIMENSIONS();
    _tick->setWidth(side);
    _tick->setHeight(side);
    GraphicsUtil::fillGraphics(_box->graphics(), side, side, UXConstants::COLOUR_WHITE);
    GraphicsUtil::drawRectangleOutline(_outline->graphics(), side, side, _highlightColour);
    if (_label->text().empty())
        return;

    _label->setTextFormat(UXConstants::subheadingTextFormat());
    _label->setX(side + GuidanceControls::MINI_PADDING());
    _label->setY(runtime::roundHalfUp((side - _label->textHeight()) / 2));
    GraphicsUtil::fillSprite(*this, _label->x() + _label->textWidth(), side, UXConstants::COLOUR_TRANSPARENT, 0);
}

} // namespace player
