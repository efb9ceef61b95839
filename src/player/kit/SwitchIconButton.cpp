#include "player/kit/SwitchIconButton.h"

#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"

#include <cmath>

namespace player {

namespace {

constexpr double INDICATOR_HEIGHT = 4;
constexpr double INDICATOR_INSET = 2;

void fill(runtime::Shape& shape, const runtime::Rectangle& box, runtime::Colour colour, double alpha = 1)
{
    shape.setX(box.x);
    shape.setY(box.y);
    GraphicsUtil::fillGraphics(shape.graphics(), box.width, box.height, colour, alpha);
}

} // namespace

SwitchIconButton::SwitchIconButton(std::string_view defaultName, std::shared_ptr<runtime::DisplayObject> defaultIcon,
    std::string_view defaultAccessibleName, std::string_view toggledName, std::string_view toggledAccessibleName,
    bool needsWrapper)
    : ToggleIconButton(
          defaultName, std::move(defaultIcon), defaultAccessibleName, toggledName, nullptr, toggledAccessibleName)
    , _needsWrapper(needsWrapper)
{
}

void SwitchIconButton::onCreated()
{
    ToggleIconButton::onCreated();
    for (const auto& layer : {_selectedIndicatorBackground, _selectedIndicator, _iconWrapper})
        addUnderIcon(layer);
}

void SwitchIconButton::highlight()
{
    ToggleIconButton::highlight();
    if (enabled())
        layoutIndicator();
}

void SwitchIconButton::unhighlight()
{
    ToggleIconButton::unhighlight();
    if (enabled())
        layoutIndicator();
}

void SwitchIconButton::layoutIcon()
{
    ToggleIconButton::layoutIcon();
    layoutWrapper();
    layoutIndicator();
}

void SwitchIconButton::layoutWrapper()
{
    const auto wrapped = picture();
    _iconWrapper->setVisible(_needsWrapper);
    fill(*_iconWrapper, {wrapped->x(), wrapped->y(), wrapped->width(), wrapped->height()}, UXConstants::COLOUR_BLACK);
}

void SwitchIconButton::layoutIndicator()
{
    _selectedIndicator->setVisible(selected());
    _selectedIndicatorBackground->setVisible(selected() && isHighlighted());

    const double barHeight = std::trunc(DPIcalculator::adjustForDPI(INDICATOR_HEIGHT));
    const double inset = std::trunc(DPIcalculator::adjustForDPI(INDICATOR_INSET));
    const runtime::Rectangle bar{inset, height() - barHeight - inset, width() - 2 * inset, barHeight};
    fill(*_selectedIndicatorBackground, bar, UXConstants::COLOUR_BLACK);
    fill(*_selectedIndicator, bar, highlightColour(), isHighlighted() ? SELECTED_HIGHLIGHT_ALPHA : 1);
}

} // namespace player
