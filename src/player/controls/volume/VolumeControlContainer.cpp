/*
 * Joins a mute button to a slider that slides out beside it, and turns clicks and arrow keys into
 * volume requests. The slider counts in whole steps while the events carry fractions, and
 * updateVolume converts the player's answer back into steps and a mute state. Pointer and focus
 * share openSlider and closeSlider, which also switch the key handling on and off. Each step that
 * is asked for is also announced to the screen reader and reported to the statistics, at once for
 * a click and delayed for keys.
 */
#include "player/controls/volume/VolumeControlContainer.h"

#include "player/beacons/StatsLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/controls/volume/VolumeSlider.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/AccessibleImplementations.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/ToggleIconButton.h"
#include "player/kit/Tween.h"
#include "player/records/StatsData.h"
#include "player/texts/Copy.h"
#include "runtime/display/Stage.h"

namespace player {

using runtime::KeyCode;
using runtime::KeyEvent;
using runtime::PointerEvent;

VolumeControlContainer::VolumeControlContainer(std::shared_ptr<ToggleIconButton> muteButton, double height)
    : _muteButton(std::move(muteButton))
    , _slider(runtime::make<VolumeSlider>(MAX_VOLUME))
    , _muteButtonListeners(_muteButton)
{
    setName("VolumeContainer");
    setHeight(height);
}

void VolumeControlContainer::onCreated()
{
    ReactiveAccessibleSprite::onCreated();
    addChild(_slider);
    addChild(_sliderMask);
    // Added last, so the button is drawn over the slider as it passes beneath.
    addChild(_muteButton);
    _slider->setMask(_sliderMask);
    layOutSlider();

    setIsButton(false);
    setAccessibilityImplementation(runtime::make<AccessibleSliderImplementation>(runtime::shared(this)));
    nameForScreenReader();
}

void VolumeControlContainer::destroy()
{
    // Holds the object alive until the last line, in case the teardown drops its other owners.
    const auto self = runtime::shared(this);
    // A pending report would otherwise still read the slider after it is destroyed.
    _keyReport.cancel();
    ReactiveAccessibleSprite::destroy();
    Tween::removeTweens(*_slider);
    _slider->destroy();
    _muteButton->destroy();
}

void VolumeControlContainer::addEventListeners()
{
    ReactiveAccessibleSprite::addEventListeners();
    _listeners.add(PointerEvent::ROLL_OVER, {this, &VolumeControlContainer::onRollOver});
    _listeners.add(PointerEvent::ROLL_OUT, {this, &VolumeControlContainer::onRollOut});
    // Capture lets the container see clicks on its children on their way down. onClick sorts out
    // those that hit the button.
    _listeners.add(PointerEvent::CLICK, {this, &VolumeControlContainer::onClick}, runtime::Capture::Yes);
    _muteButtonListeners.add(PointerEvent::CLICK, {this, &VolumeControlContainer::toggleMute});
    _muteButtonListeners.add(PointerEvent::OVER, {this, &VolumeControlContainer::onMuteButtonOver});
    _muteButtonListeners.add(PointerEvent::OUT, {this, &VolumeControlContainer::onMuteButtonOut});
}

void VolumeControlContainer::removeEventListeners()
{
    _muteButtonListeners.removeAllListeners();
    ReactiveAccessibleSprite::removeEventListeners();
}

double VolumeControlContainer::width() const
{
    return _muteButton->width();
}

void VolumeControlContainer::setAllowToolTip(bool allow)
{
    // Kept apart from the tooltip's current state, which goes off whenever the pointer leaves the
    // button, so that onMuteButtonOver and onRollOut know what to restore.
    _allowToolTip = allow;
    _muteButton->setEnableToolTip(allow);
}

void VolumeControlContainer::updateVolume(double level, bool isMuted)
{
    _muteButton->setSelected(isMuted);
    // A level of 0.5 gives 5.5 and shows as step 6. Muting shows 0 whatever the level, so unmuting
    // relies on the next update to bring the level again.
    _slider->setVolume(isMuted ? 0 : runtime::roundHalfUp(level * MAX_VOLUME));
    nameForScreenReader();
}

void VolumeControlContainer::nameForScreenReader()
{
    // The name is borrowed from the button, so it has to be read again whenever the button's state
    // may have changed it.
    setAccessibleProperties(_muteButton->accessibleName(), Copy::volumeControlDescription());
}

void VolumeControlContainer::commitProperties()
{
    const bool changedColours = std::exchange(_changedHighlightColour, false);
    if (changedColours) {
        _muteButton->setHighlightColour(highlightColour());
        _muteButton->setHighlightForeColour(highlightForeColour());
        _slider->setHighlightColour(highlightColour());
    }
    // The size and density flags are read before the base class commits, as it may clear them.
    if (_changedSize || _changedDPI || changedColours)
        layOutSlider();
    ReactiveAccessibleSprite::commitProperties();
}

void VolumeControlContainer::layOutSlider()
{
    // A slide that is under way aims at a place that was measured for the old size.
    Tween::removeTweens(*_slider);
    _slider->setHeight(height());
    _slider->setX(-_slider->width());
    // The mask begins at an x equal to the height, where a square button ends. A slider 80 wide
    // spans -80 to 0 when closed, which lies wholly outside the mask, and slides into it when
    // opened.
    _sliderMask->setX(height());
    GraphicsUtil::fillSprite(*_sliderMask, _slider->width(), height(), UXConstants::COLOUR_WHITE);
}

void VolumeControlContainer::openSlider()
{
    slideTo(_muteButton->width());
    // Pointer and focus can both open the slider without a close in between. Removing the handler
    // first keeps one key press from counting twice.
    _listeners.remove(KeyEvent::DOWN, {this, &VolumeControlContainer::onKeyDown});
    _listeners.add(KeyEvent::DOWN, {this, &VolumeControlContainer::onKeyDown});
}

void VolumeControlContainer::closeSlider()
{
    _listeners.remove(KeyEvent::DOWN, {this, &VolumeControlContainer::onKeyDown});
    slideTo(-_slider->width());
    // The next focus is then treated as meant for the button, unless another click on the slider
    // comes first.
    _volumeClicked = false;
}

void VolumeControlContainer::slideTo(double x)
{
    Tween::addTween(
        *_slider, {.time = UXConstants::TOGGLE_TWEEN_TIME, .transition = runtime::Transition::EaseOutQuad, .x = x});
}

void VolumeControlContainer::onRollOver()
{
    // The flag makes only the first roll-over open the slider, and onRollOut close it only after
    // such an opening.
    if (!std::exchange(_focused, true))
        openSlider();
}

void VolumeControlContainer::onRollOut()
{
    // It was switched off for the slider, and the keyboard needs it again.
    setEnableToolTip(_allowToolTip);
    if (std::exchange(_focused, false))
        closeSlider();
}

void VolumeControlContainer::onMuteButtonOver()
{
    if (_allowToolTip)
        setEnableToolTip(true);
}

void VolumeControlContainer::focusIn()
{
    openSlider();
    // A click on the slider brings the focus too, but was not aimed at the button.
    if (!_volumeClicked)
        _muteButton->focusIn();
}

void VolumeControlContainer::focusOut()
{
    // Without a new focus on the stage, nothing else has taken over, and the slider stays open.
    if (const auto root = stage(); root && root->focus()) {
        closeSlider();
        _muteButton->focusOut();
    }
}

void VolumeControlContainer::focusActivated()
{
    // Tracking or the event's listeners may let go of this control while the method is still
    // running.
    const auto self = runtime::shared(this);
    StatsLogger::trackAction(_muteButton->name(), StatsData::ACTION_KEY_PRESS, nullptr, trackActions);
    toggleMute();
}

void VolumeControlContainer::toggleMute()
{
    // The choice follows the state that updateVolume last set. A second press before the player
    // has answered therefore repeats the same request.
    dispatchEvent(VolumeEvent(_muteButton->selected() ? VolumeEvent::UNMUTE : VolumeEvent::MUTE));
}

void VolumeControlContainer::onClick(const runtime::Event& click)
{
    // toggleMute already handles the button's own clicks.
    if (click.target() == _muteButton.get())
        return;

    // The step is read, not computed from the pointer, so the slider must have taken its new step
    // before the click gets here.
    const int step = _slider->volume();
    requestStep(step);
    reportStep(StatsData::ACTION_CLICK, step);
    sayStep(step);
    _volumeClicked = true;
}

void VolumeControlContainer::onKeyDown(const KeyEvent& key)
{
    const bool up = key.keyCode() == KeyCode::RIGHT || key.keyCode() == KeyCode::UP;
    const bool down = key.keyCode() == KeyCode::LEFT || key.keyCode() == KeyCode::DOWN;
    // Other keys, and presses that the slider answers with no movement, send no request and leave
    // a pending report's timer alone.
    const bool moved = (up && _slider->incrementVolume()) || (down && _slider->decrementVolume());
    if (!moved)
        return;

    // Armed first, so that a listener that destroys the control also cancels the report.
    _keyReport.start(trackDelay, {this, &VolumeControlContainer::reportKeySteps});
    const int step = _slider->volume();
    requestStep(step);
    sayStep(step);
}

runtime::AccessibleRange VolumeControlContainer::accessibleRange() const
{
    return {0, MAX_VOLUME, static_cast<double>(_slider->volume())};
}

void VolumeControlContainer::requestStep(int step)
{
    // The cast avoids integer division, which would turn every step below 11 into 0. Step 4 goes
    // out as about 0.364, and updateVolume rounds 0.364 * 11 back to 4.
    dispatchEvent(VolumeEvent(VolumeEvent::CHANGE, static_cast<double>(step) / MAX_VOLUME));
}

void VolumeControlContainer::sayStep(int step)
{
    dispatchEvent(AccessibleSliderUpdateEvent(AccessibleSliderUpdateEvent::UPDATE, Copy::getVolumeCopy(step)));
}

void VolumeControlContainer::reportStep(std::string_view action, int step) const
{
    StatsLogger::trackAction(_slider->name(), action, runtime::Value::record({{"volume", step}}), trackActions);
}

void VolumeControlContainer::reportKeySteps() const
{
    // The step is read when the timer fires, so a run of keys from 3 up to 7 is reported as 7
    // alone.
    reportStep(StatsData::ACTION_KEY_PRESS, _slider->volume());
}

} // namespace player
