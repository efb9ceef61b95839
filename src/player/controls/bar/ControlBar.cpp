#include "player/controls/bar/ControlBar.h"

#include "player/controls/bar/FullScreenButton.h"
#include "player/controls/volume/VolumeControlContainer.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/SwitchIconButton.h"
#include "player/kit/Tween.h"
#include "player/texts/Copy.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::make;
using runtime::TextAlign;
using runtime::TextField;

namespace {

constexpr double BASE_GAP = 1;
constexpr double BASE_TIME_MARGIN = 10;
constexpr int END_TIME_COLOUR = 0xAAAAAA;
/// From the middle of the bar, at any DPI.
constexpr double LABEL_DROP = 2;

std::shared_ptr<IconButton> makePlayPauseButton(std::shared_ptr<runtime::DisplayObject> playIcon)
{
    return make<VantorToggleIconButton>(Control::PLAY, std::move(playIcon), Copy::toolTipPlay(), Control::PAUSE,
        IconsUtil::PAUSE(), Copy::toolTipPause());
}

std::shared_ptr<ToggleIconButton> makeMuteButton()
{
    return make<VantorToggleIconButton>(Control::MUTE, IconsUtil::MUTE(), Copy::toolTipMute(), Control::UNMUTE,
        IconsUtil::UNMUTE(), Copy::toolTipUnmute());
}

std::shared_ptr<IconButton> makeSubtitlesButton()
{
    constexpr bool NEEDS_WRAPPER = true;
    return make<VantorSwitchIconButton>(Control::SUBTITLES_ON, IconsUtil::SUBTITLES(), Copy::toolTipSubtitlesOn(),
        Control::SUBTITLES_OFF, Copy::toolTipSubtitlesOff(), NEEDS_WRAPPER);
}

std::shared_ptr<IconButton> makeChromecastButton()
{
    return make<VantorSwitchIconButton>(Control::CHROMECAST, IconsUtil::CHROMECAST(), Copy::toolTipChromecast(),
        Control::STOP_CHROMECAST, Copy::toolTipStopChromecast());
}

std::shared_ptr<IconButton> makePopoutButton()
{
    return make<VantorIconButton>(Control::POPOUT_PLAYER, IconsUtil::POP_OUT(), Copy::toolTipPopOutPlayer());
}

std::shared_ptr<IconButton> makeEmbedButton()
{
    return make<VantorIconButton>(Control::EMBED, IconsUtil::EMBED(), Copy::toolTipEmbed());
}

std::shared_ptr<TextField> makeLabel(std::string_view name)
{
    auto label = make<TextField>();
    label->setName(name);
    label->setAutoSize(true);
    return label;
}

void formatLabel(TextField& label, TextAlign align, runtime::Colour colour)
{
    auto format = UXConstants::standardTextFormat();
    format.align = align;
    format.color = colour;
    label.setDefaultTextFormat(format);
    label.setTextFormat(format);
}

/// True when the label's width has changed. One whose text stays is not painted again.
bool fillLabel(TextField& label, const std::string& text)
{
    if (label.text() == text)
        return false;
    const double widthBefore = label.width();
    label.setText(text);
    return label.width() != widthBefore;
}

} // namespace

ControlBar::ControlBar(double highlightColour)
{
    setHighlightColour(highlightColour);
}

void ControlBar::onCreated()
{
    HighlightableSprite::onCreated();
    setAlpha(0);
    setVisible(false);
    finishHiding();
}

void ControlBar::destroy()
{
    const auto self = runtime::shared(this);
    HighlightableSprite::destroy();
    Tween::removeTweens(*this);
    for (const auto& control : std::exchange(_controls, {}))
        control->destroy();
    removeChild(_background);
}

void ControlBar::setEnableToolTips(bool enable)
{
    if (std::exchange(_enableToolTips, enable) == enable)
        return;
    for (const auto& control : _controls)
        control->setEnableToolTip(enable);
    if (_volumeControl)
        _volumeControl->setAllowToolTip(enable);
}

void ControlBar::updateVolume(double volume, bool isMuted)
{
    _volume = volume;
    _isMuted = isMuted;
    if (_volumeControl)
        _volumeControl->updateVolume(volume, isMuted);
}

void ControlBar::enableAccessibility()
{
    _isSetUp = true;
    changeProperty(_accessibilityEnabled, true, _changedAccessibility);
}

void ControlBar::hideToolTips()
{
    dispatchEvent(ToolTipEvent(ToolTipEvent::HIDE));
}

void ControlBar::commitProperties()
{
    if (!_isSetUp)
        return;

    // The controls ignore values that they have already, so updating them all touches only those that change.
    const bool changedLook = std::exchange(_changedHighlightColour, false) || _changedSize || _changedDPI;
    const bool changedControls = std::exchange(_changedControls, false) || changedLook;

    if (!_background)
        createBackgroundAndLabels();
    if (_changedDPI)
        formatTimeLabels();
    if (std::exchange(_changedPlayIcon, false) && _playPauseButton)
        _playPauseButton->setIcon(playIcon());
    if (changedControls)
        updateControls();
    const bool changedLabelWidth = std::exchange(_changedTimes, false) && fillTimeLabels();
    if (changedControls || changedLabelWidth)
        positionControls();
    if (std::exchange(_changedAccessibility, false) || (changedControls && _accessibilityEnabled))
        updateTabRing();
    HighlightableSprite::commitProperties();
}

void ControlBar::createBackgroundAndLabels()
{
    _background = GraphicsUtil::getRectShape(1, 1, UXConstants::COLOUR_BLACK);
    _currentTimeLabel = makeLabel("currentTimeLabel");
    _endTimeLabel = makeLabel("endTimeLabel");
    addChild(_background);
    addChild(_currentTimeLabel);
    addChild(_endTimeLabel);
    formatTimeLabels();
    fillTimeLabels();
}

void ControlBar::createMissingControls()
{
    if (!_playPauseButton)
        _playPauseButton = addButton(makePlayPauseButton(playIcon()), TAB_INDEX_PLAY_PAUSE);
    if (!_volumeControl && _includeVolumeControl)
        createVolumeControl();
    if (!_fullScreenButton && _includeFullScreen)
        _fullScreenButton = addButton(make<FullScreenButton>(), TAB_INDEX_FULL_SCREEN);
    if (!_chromecastButton && _includeChromecast)
        _chromecastButton = addButton(makeChromecastButton(), TAB_INDEX_CHROMECAST);
    if (!_popoutButton && _includePopout)
        _popoutButton = addButton(makePopoutButton(), TAB_INDEX_POPOUT);
    if (!_subtitlesButton && _subtitlesEnabled)
        _subtitlesButton = addButton(makeSubtitlesButton(), TAB_INDEX_SUBTITLES);
    if (!_embedButton && _embedEnabled)
        _embedButton = addButton(makeEmbedButton(), TAB_INDEX_EMBED);
}

void ControlBar::createVolumeControl()
{
    _volumeControl = make<VolumeControlContainer>(makeMuteButton(), height());
    _volumeControl->updateVolume(_volume, _isMuted);
    // On top, because its slider comes out over the times.
    addChild(_volumeControl);
    enlist(_volumeControl, TAB_INDEX_VOLUME);
}

std::shared_ptr<IconButton> ControlBar::addButton(std::shared_ptr<IconButton> button, int tabIndex)
{
    addChildAt(button, childIndex(_currentTimeLabel));
    enlist(button, tabIndex);
    return button;
}

void ControlBar::enlist(std::shared_ptr<ReactiveAccessibleSprite> control, int tabIndex)
{
    control->preferredTabIndex = tabIndex;
    control->setEnableToolTip(_enableToolTips);
    _controls.push_back(std::move(control));
    std::ranges::sort(_controls, {}, &AccessibleSprite::preferredTabIndex);
}

std::shared_ptr<runtime::DisplayObject> ControlBar::playIcon() const
{
    return _saffrelPlayIcon ? IconsUtil::SAFFREL_PLAY() : IconsUtil::PLAY();
}

void ControlBar::updateControls()
{
    createMissingControls();
    updateButton(_playPauseButton, true, _playMode);
    updateVolumeControl();
    updateButton(_fullScreenButton, _includeFullScreen, _isFullScreen);
    updateButton(_chromecastButton, _includeChromecast, _isCasting);
    updateButton(_popoutButton, _includePopout);
    updateButton(_subtitlesButton, _subtitlesEnabled, _subtitlesRequested);
    updateButton(_embedButton, _embedEnabled);

    if (_popoutButton) {
        _popoutButton->setEnabled(_includePopout);
        _popoutButton->setIconSrc(_popoutGraphicSrc);
    }
    if (_subtitlesButton)
        _subtitlesButton->setEnabled(_subtitlesEnabled);
    if (_embedButton)
        _embedButton->setEnabled(_embedEnabled);
}

void ControlBar::updateControl(ReactiveAccessibleSprite& control, bool shown) const
{
    control.setHighlightColour(highlightColour());
    control.setHighlightForeColour(highlightForeColour());
    control.setHeight(height());
    control.setVisible(shown);
}

void ControlBar::updateButton(const std::shared_ptr<IconButton>& button, bool shown, bool selected) const
{
    if (!button)
        return;
    updateControl(*button, shown);
    button->setWidth(height());
    button->setSelected(selected);
}

void ControlBar::updateVolumeControl() const
{
    if (!_volumeControl)
        return;
    updateButton(_volumeControl->muteButton(), true, _isMuted);
    updateControl(*_volumeControl, _includeVolumeControl);
    _volumeControl->setEnabled(_includeVolumeControl);
    _volumeControl->setAllowToolTip(_enableToolTips);
}

void ControlBar::formatTimeLabels()
{
    formatLabel(*_currentTimeLabel, TextAlign::Right, UXConstants::COLOUR_WHITE);
    formatLabel(*_endTimeLabel, TextAlign::Left, END_TIME_COLOUR);
}

bool ControlBar::fillTimeLabels()
{
    _endTimeLabel->setVisible(!_endTime.empty());
    const bool changedCurrent = fillLabel(*_currentTimeLabel, _currentTime);
    const bool changedEnd = fillLabel(*_endTimeLabel, "/ " + _endTime);
    return changedCurrent || changedEnd;
}

void ControlBar::positionControls()
{
    const double gap = std::trunc(DPIcalculator::adjustForDPI(BASE_GAP));
    double left = 0;
    double right = width();
    for (const auto& control : Controls(_controls)) {
        if (!control->visible())
            continue;
        if (control->preferredTabIndex <= TAB_INDEX_VOLUME) {
            control->setX(left);
            left += control->width() + gap;
        } else {
            control->setX(right - control->width());
            right -= control->width() + gap;
        }
    }

    _background->setX(left);
    _background->setWidth(std::max(right - left, 0.0));
    _background->setHeight(height());

    const double endWidth = _endTimeLabel->visible() ? _endTimeLabel->width() : 0;
    _endTimeLabel->setX(right - DPIcalculator::adjustForDPI(BASE_TIME_MARGIN) - endWidth);
    _currentTimeLabel->setX(_endTimeLabel->x() - _currentTimeLabel->width());
    const double top = (height() - _currentTimeLabel->height()) / 2 + LABEL_DROP;
    _currentTimeLabel->setY(top);
    _endTimeLabel->setY(top);

    // The background and the times are plain nodes, which are placed at once, and the controls would
    // follow a frame later: that frame would show the times over a button that has yet to move or go.
    for (const auto& control : Controls(_controls))
        control->commitPending();
}

void ControlBar::updateTabRing() const
{
    // Hidden controls join too: the ring skips them.
    for (const auto& control : Controls(_controls)) {
        if (_accessibilityEnabled)
            control->registerAccessibleComponent(control->preferredTabIndex);
        else
            control->deregisterAccessibleComponent();
    }
}

void ControlBar::show()
{
    HighlightableSprite::show();
    Tween::fadeIn(*this);
}

void ControlBar::hide()
{
    hideToolTips();
    for (const auto& control : Controls(_controls))
        control->focusOut();
    Tween::fadeOut(*this, {this, &ControlBar::finishHiding});
}

} // namespace player
