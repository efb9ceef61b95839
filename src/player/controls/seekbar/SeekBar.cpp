#include "player/controls/seekbar/SeekBar.h"

#include "player/beacons/StatsLogger.h"
#include "player/context/Utils.h"
#include "player/controls/tooltips/TipEvents.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/records/StatsData.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::PointerEvent;
using runtime::roundHalfUp;

namespace {

constexpr double BASE_HEIGHT = 44;
constexpr double BASE_TRACK_HEIGHT = 8;
constexpr double BASE_THUMB_HEIGHT = 16;
constexpr double BASE_THUMB_WIDTH = 9;
constexpr double SEEKABLE_ALPHA = 0.4;

double scaled(double designSize)
{
    return roundHalfUp(DPIcalculator::adjustForDPI(designSize));
}

} // namespace

double SeekBar::HEIGHT()
{
    return scaled(BASE_HEIGHT);
}

double SeekBar::TRACK_HEIGHT()
{
    return scaled(BASE_TRACK_HEIGHT);
}

void SeekBar::onCreated()
{
    AccessibleSprite::onCreated();
    addChild(_track);
    addChild(_seekable);
    addChild(_progress);
    addChild(_thumb);
    addChild(_hitArea);

    GraphicsUtil::fillGraphics(_track->graphics(), 1, 1, UXConstants::COLOUR_BLACK);
    fillRegions();
    drawThumb();
    GraphicsUtil::fillSprite(*_hitArea, 1, 1, UXConstants::COLOUR_BLACK, 0);
    _hitArea->setButtonMode(true);
    listenToHitArea();
    setHeight(HEIGHT());
}

void SeekBar::destroy()
{
    _pointerListeners.removeAllListeners();
    AccessibleSprite::destroy();
}

std::string SeekBar::name() const
{
    return std::string(Control::SEEK_BAR);
}

double SeekBar::seekMax() const
{
    return std::isnan(_seekMax) ? _max : _seekMax;
}

void SeekBar::changeTime(double& field, double time)
{
    if (!std::isnan(field) || !std::isnan(time))
        changeContent(field, time, _changedTimes);
}

void SeekBar::setActive(bool active)
{
    if (std::exchange(_active, active) == active)
        return;
    if (active)
        showToolTip();
    else
        hideToolTip();
}

void SeekBar::showToolTip()
{
    if (_active)
        setupCurrentValue();
}

void SeekBar::hideToolTip()
{
    _mouseOver = false;
    _dragging = false;
    dispatchEvent(SeekTipEvent(SeekTipEvent::HIDE));
}

bool SeekBar::hasRange() const
{
    return _min < _max && _max != 0 && !std::isnan(_value) && width() > 0;
}

double SeekBar::calculateX(double time, double minX, double maxX) const
{
    return Utils::calculateX(time, _min, _max, width(), minX, maxX);
}

double SeekBar::timeAt(double x) const
{
    return std::max(0.0, _min + (_max - _min) * x / width());
}

double SeekBar::snappedToEnd(double x) const
{
    return x + 1 >= width() ? width() : x;
}

std::string SeekBar::timecode(double time, bool includeSeconds) const
{
    return core::TimeUtils::toTimecode(time, includeSeconds, _addsSummerHour);
}

void SeekBar::commitProperties()
{
    if (_changedDPI)
        setHeight(HEIGHT());
    if (_changedSize || _changedPosition || _changedDPI) {
        layout();
        _changedTimes = true;
    }
    if (std::exchange(_changedTimes, false))
        setupCurrentValue();
    if (std::exchange(_changedColour, false))
        fillRegions();
    AccessibleSprite::commitProperties();
}

void SeekBar::drawThumb()
{
    const double width = scaled(BASE_THUMB_WIDTH);
    const double height = scaled(BASE_THUMB_HEIGHT);
    auto& graphics = _thumb->graphics();
    GraphicsUtil::fillGraphics(graphics, width, height, UXConstants::COLOUR_WHITE);
    graphics.beginFill(UXConstants::COLOUR_BLACK);
    graphics.drawRect(std::floor(width / 2), roundHalfUp((height - TRACK_HEIGHT()) / 2), 1, TRACK_HEIGHT());
    graphics.endFill();
}

void SeekBar::fillRegions()
{
    GraphicsUtil::fillGraphics(_progress->graphics(), 1, 1, _progressColour);
    GraphicsUtil::fillGraphics(_seekable->graphics(), 1, 1, _progressColour, SEEKABLE_ALPHA);
}

void SeekBar::layout()
{
    for (const auto& region : {_track, _seekable, _progress}) {
        region->setY(roundHalfUp((height() - TRACK_HEIGHT()) / 2));
        region->setHeight(TRACK_HEIGHT());
    }
    _track->setWidth(width());

    _thumb->setWidth(scaled(BASE_THUMB_WIDTH));
    _thumb->setHeight(scaled(BASE_THUMB_HEIGHT));
    _thumb->setY(roundHalfUp((height() - scaled(BASE_THUMB_HEIGHT)) / 2));

    // As far beyond the ends of the track as above and below it, so that the ends are easy to hit.
    const double reach = (HEIGHT() - TRACK_HEIGHT()) / 2;
    _hitArea->setX(-reach);
    _hitArea->setWidth(width() + 2 * reach);
    _hitArea->setHeight(height());
}

void SeekBar::setupCurrentValue()
{
    if (!hasRange()) {
        _seekable->setWidth(0);
        _progress->setWidth(0);
        return placeThumb(0);
    }

    const double seekMaxX = calculateX(seekMax());
    _seekable->setWidth(snappedToEnd(seekMaxX));
    _seekable->setVisible(seekMax() != _max);
    const double valueX = _value < _max ? calculateX(_value) : width();
    _progress->setWidth(std::floor(valueX));

    const double tipX = std::max(0.0, std::min(pointerX(), seekMaxX));
    const double timeX = snappedToEnd(_dragging ? tipX : valueX);
    _seekTime = timeAt(timeX);
    placeThumb(timeX);

    if (_active && (_dragging || _mouseOver)) {
        // A bar that does not start at 0 shows the time of day.
        const auto text = timecode(_dragging ? _seekTime : timeAt(tipX), _min == 0);
        dispatchEvent(SeekTipEvent(SeekTipEvent::SHOW, text, tipX, true, !_dragging && tipX != std::floor(timeX)));
    }
}

void SeekBar::placeThumb(double x)
{
    _thumb->setX(std::floor(x - scaled(BASE_THUMB_WIDTH) / 2));
}

double SeekBar::pointerX() const
{
    return pointerPosition().x;
}

void SeekBar::listenToHitArea()
{
    _pointerListeners = core::EventHandler(_hitArea);
    _pointerListeners.add(PointerEvent::OVER, {this, &SeekBar::onMouseOver});
    _pointerListeners.add(PointerEvent::OUT, {this, &SeekBar::onMouseOut});
    _pointerListeners.add(PointerEvent::MOVE, {this, &SeekBar::onMouseMove});
    _pointerListeners.add(PointerEvent::DOWN, {this, &SeekBar::onMouseDown});
}

void SeekBar::onMouseOver()
{
    _mouseOver = true;
    showToolTip();
}

void SeekBar::onMouseMove()
{
    if (_mouseOver)
        setupCurrentValue();
    else
        onMouseOver();
}

void SeekBar::onMouseDown()
{
    _dragging = true;
    _pointerListeners = core::EventHandler(stage());
    _pointerListeners.add(PointerEvent::UP, {this, &SeekBar::onRelease});
    _pointerListeners.add(PointerEvent::MOVE, {this, &SeekBar::onDrag});
    // No other control is to light up as the drag passes over it.
    _pointerListeners.add(PointerEvent::OVER, {this, &SeekBar::swallow}, runtime::Capture::Yes);
    _pointerListeners.add(PointerEvent::ROLL_OVER, {this, &SeekBar::swallow}, runtime::Capture::Yes);
    setupCurrentValue();
}

void SeekBar::onDrag()
{
    _dragged = true;
    setupCurrentValue();
}

void SeekBar::onRelease(const PointerEvent& release)
{
    _dragging = false;
    listenToHitArea();
    doSeek(std::exchange(_dragged, false) ? StatsData::ACTION_DRAG : StatsData::ACTION_CLICK);
    if (release.target() != _hitArea.get())
        onMouseOut();
}

void SeekBar::doSeek(std::string_view action)
{
    if (!canSeek())
        return;
    // The seek itself may bring new times.
    const auto reported = runtime::fixedText(roundHalfUp(_seekTime * 10) / 10, 1);
    dispatchEvent(SeekBarEvent(SeekBarEvent::SEEK));
    StatsLogger::trackAction(Control::SEEK_BAR, action, runtime::Value::record({{"seek_time", reported}}));
}

} // namespace player
