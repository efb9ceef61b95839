#include "player/controls/seekbar/AccessibleSeekbar.h"

#include "player/kit/AccessibilityEvents.h"
#include "player/kit/AccessibleImplementations.h"
#include "player/kit/Tween.h"
#include "player/records/StatsData.h"
#include "player/texts/Copy.h"
#include "player/texts/Locale.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace player {

using runtime::KeyCode;
using runtime::KeyEvent;
using runtime::NaN;

namespace {

/// 0 for a key that is no arrow.
int directionOf(const KeyEvent& key)
{
    const auto code = key.keyCode();
    if (code == KeyCode::RIGHT || code == KeyCode::UP)
        return 1;
    return code == KeyCode::LEFT || code == KeyCode::DOWN ? -1 : 0;
}

} // namespace

void AccessibleSeekbar::onCreated()
{
    SeekBar::onCreated();
    setAlpha(0);
    SeekBar::hide();
    setVisible(false);

    setEnableToolTip(false);
    setIsButton(false);
    setAccessibilityImplementation(runtime::make<AccessibleSliderImplementation>(runtime::shared(this)));
    setAccessibleProperties(Copy::seekBarName(), Copy::seekBarDescription());
}

void AccessibleSeekbar::destroy()
{
    const auto self = runtime::shared(this);
    SeekBar::destroy();
    if (_keyListeners.dispatcher())
        focusOut();
    _multiTapTimer.cancel();
    Tween::removeTweens(*this);
}

void AccessibleSeekbar::enableAccessibility()
{
    if (!std::exchange(_accessibilityEnabled, true))
        registerAccessibleComponent(TAB_INDEX_SEEK_BAR);
}

void AccessibleSeekbar::disableAccessibility()
{
    if (std::exchange(_accessibilityEnabled, false))
        deregisterAccessibleComponent();
}

void AccessibleSeekbar::show()
{
    SeekBar::show();
    Tween::fadeIn(*this);
}

void AccessibleSeekbar::hide()
{
    Tween::fadeOut(*this, {this, &AccessibleSeekbar::onFadedOut});
}

void AccessibleSeekbar::focusIn()
{
    _keyX = calculateX(value());
    _keyListeners = core::EventHandler(stage());
    _keyListeners.add(KeyEvent::DOWN, {this, &AccessibleSeekbar::onKeyDown}, runtime::Capture::Yes);
    _keyListeners.add(KeyEvent::UP, {this, &AccessibleSeekbar::onKeyUp});
    onMouseOver();
}

void AccessibleSeekbar::focusOut()
{
    _keyX = NaN;
    _keyListeners = {};
    onMouseOut();
}

double AccessibleSeekbar::pointerX() const
{
    if (std::isnan(_keyX))
        return SeekBar::pointerX();
    // Playback moves on while the bar waits with the focus, and the first step must start from there.
    return _dragging ? _keyX : calculateX(value());
}

void AccessibleSeekbar::onMouseMove()
{
    _keyX = NaN;
    SeekBar::onMouseMove();
}

void AccessibleSeekbar::onMouseDown()
{
    _keyX = NaN;
    _multiTapTimer.cancel();
    SeekBar::onMouseDown();
}

void AccessibleSeekbar::onKeyDown(const KeyEvent& key)
{
    const int direction = directionOf(key);
    if (direction == 0)
        return;
    _multiTapTimer.cancel();
    const double from = std::isnan(_keyX) ? calculateX(value()) : pointerX();
    _keyX = from + direction * PROGRESS_INCREMENT * width();
    _dragging = true;
    setupCurrentValue();
}

void AccessibleSeekbar::onKeyUp(const KeyEvent& key)
{
    if (directionOf(key) != 0)
        _multiTapTimer.start(MULTI_TAP_TIME, {this, &AccessibleSeekbar::commitSteps});
}

void AccessibleSeekbar::commitSteps()
{
    _keyX = NaN;
    hideToolTip();
    if (!canSeek())
        return;
    dispatchEvent(AccessibleSliderUpdateEvent(AccessibleSliderUpdateEvent::UPDATE, screenReaderString()));
    doSeek(StatsData::ACTION_KEY_PRESS);
}

std::string AccessibleSeekbar::screenReaderString() const
{
    const auto time = timecode(seekTime(), true);
    return Locale::code() == Locale::DEFAULT ? Copy::audioToolTipSeekBarPrefix() + " " + time : time;
}

} // namespace player
