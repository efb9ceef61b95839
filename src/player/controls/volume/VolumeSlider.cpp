#include "player/controls/volume/VolumeSlider.h"

#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace player {

using runtime::PointerEvent;

namespace {

constexpr double BASE_VOLUME_BAR_PADDING = 3;
constexpr double BASE_VOLUME_BAR_WIDTH = 3;
constexpr double BASE_VOLUME_FONT_SIZE = 14;
constexpr double BASE_VOLUME_PADDING = 10;
constexpr double BASE_LABEL_WIDTH = 10;
constexpr double BASE_SELECTED_BAR_Y_SHIFT = 5;

double scaled(double designSize)
{
    return std::trunc(DPIcalculator::adjustForDPI(designSize));
}

double barPitch()
{
    return scaled(BASE_VOLUME_BAR_WIDTH) + scaled(BASE_VOLUME_BAR_PADDING);
}

} // namespace

VolumeBar::VolumeBar(int index, double highlightColour)
    : _index(index)
{
    setHighlightColour(highlightColour);
}

void VolumeBar::commitProperties()
{
    if (_changedSize || _changedDPI || _changedHighlightColour || _changedHighlighted || _changedSelected)
        draw();
    _changedHighlightColour = _changedHighlighted = _changedSelected = false;
    HighlightableSprite::commitProperties();
}

void VolumeBar::draw()
{
    graphics().clear();
    if (width() <= 0 || height() <= 0)
        return;

    const double rowColour = isHighlighted() ? highlightColour() : UXConstants::COLOUR_LIGHT_GREY;
    const double lift = _selected ? scaled(BASE_SELECTED_BAR_Y_SHIFT) : 0;
    graphics().beginFill(_selected ? UXConstants::COLOUR_WHITE : rowColour);
    graphics().drawRect(0, -lift, width(), height() + lift);
    graphics().endFill();
}

VolumeSlider::VolumeSlider(int maxVolume)
    : _maxVolume(maxVolume)
    , _volumeLabel(runtime::make<runtime::TextField>())
{
    setName(Control::VOLUME_SLIDER);
}

void VolumeSlider::onCreated()
{
    HighlightableSprite::onCreated();
    for (int step = 1; step <= _maxVolume; ++step) {
        const auto& bar = _bars.emplace_back(runtime::make<VolumeBar>(step, highlightColour()));
        bar->addEventListener(PointerEvent::ROLL_OVER, {this, &VolumeSlider::onBarRollOver});
        addChild(bar);
    }
    _volumeLabel->setAutoSize(true);
    addChild(_volumeLabel);
    addEventListener(PointerEvent::ROLL_OUT, {this, &VolumeSlider::onRollOut});
}

void VolumeSlider::destroy()
{
    removeEventListener(PointerEvent::ROLL_OUT, {this, &VolumeSlider::onRollOut});
    for (const auto& bar : std::exchange(_bars, {}))
        bar->destroy();
    removeChildren();
    HighlightableSprite::destroy();
}

double VolumeSlider::width() const
{
    const double barsWidth = _maxVolume * barPitch() - scaled(BASE_VOLUME_BAR_WIDTH);
    return barsWidth + scaled(BASE_LABEL_WIDTH) + 3 * scaled(BASE_VOLUME_PADDING);
}

void VolumeSlider::setVolume(double step)
{
    const double index = runtime::roundHalfUp(step - 1);
    if (index >= -1 && index < _maxVolume) {
        _selectedIndex = static_cast<int>(index);
        pointAt(_selectedIndex);
    }
}

bool VolumeSlider::incrementVolume()
{
    if (volume() >= _maxVolume)
        return false;
    pointAt(_focusIndex + 1);
    return true;
}

bool VolumeSlider::decrementVolume()
{
    if (volume() <= 1)
        return false;
    pointAt(_focusIndex - 1);
    return true;
}

void VolumeSlider::onBarRollOver(const runtime::Event& roll)
{
    pointAt(dynamic_cast<const VolumeBar&>(*roll.currentTarget()).index() - 1);
}

void VolumeSlider::pointAt(int index)
{
    changeProperty(_focusIndex, index, _changedStep);
    changeProperty(_showsStep, true, _changedStep);
}

void VolumeSlider::commitProperties()
{
    const bool changedLayout = _changedSize || _changedDPI;
    if (changedLayout)
        layOut();
    if (std::exchange(_changedStep, false) || changedLayout)
        showStep();
    if (std::exchange(_changedHighlightColour, false)) {
        for (const auto& bar : _bars)
            bar->setHighlightColour(highlightColour());
    }
    HighlightableSprite::commitProperties();
}

void VolumeSlider::layOut()
{
    GraphicsUtil::fillSprite(*this, width(), height(), UXConstants::COLOUR_BLACK);

    const double padding = scaled(BASE_VOLUME_PADDING);
    for (const auto& bar : _bars) {
        bar->setX(padding + (bar->index() - 1) * barPitch());
        bar->setY(padding);
        bar->setWidth(scaled(BASE_VOLUME_BAR_WIDTH));
        bar->setHeight(height() - 2 * padding);
    }

    // One digit fixes the label's place, and two grow from there to both sides.
    auto format = UXConstants::standardTextFormat();
    format.size = scaled(BASE_VOLUME_FONT_SIZE);
    format.align = runtime::TextAlign::Center;
    _volumeLabel->setDefaultTextFormat(format);
    _volumeLabel->setText("0");
    _volumeLabel->setY((height() - _volumeLabel->height()) / 2);
    _labelCentre = width() - padding - scaled(BASE_LABEL_WIDTH) + _volumeLabel->width() / 2;
}

void VolumeSlider::showStep()
{
    const int step = _showsStep ? volume() : 0;
    for (const auto& bar : _bars) {
        if (bar->index() < step)
            bar->highlight();
        else
            bar->unhighlight();
        bar->setSelected(bar->index() == step);
    }
    _volumeLabel->setText(std::to_string(step));
    _volumeLabel->setX(_labelCentre - _volumeLabel->width() / 2);
}

} // namespace player
