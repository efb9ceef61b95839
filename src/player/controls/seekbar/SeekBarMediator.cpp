/*
 * Keeps an AccessibleSeekbar in step with the media and its times, and sends the seeks it reports
 * to the bus. Media info clears the bar and withholds it from live media, time data can lift that
 * once the window is long enough, and timing changes push limits and position into the view. The
 * view is made in onCreated and released in destroy, so several handlers test it before use.
 */
#include "player/controls/seekbar/SeekBarMediator.h"

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/seekbar/AccessibleSeekbar.h"
#include "player/records/ExternalProperties.h"
#include "player/records/MediaInfo.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"

namespace player {

using runtime::NaN;

void SeekBarMediator::onCreated()
{
    BarMediator::onCreated();
    _view = runtime::make<AccessibleSeekbar>();
}

void SeekBarMediator::start()
{
    BarMediator::start();
    setupView();
    addViewEventListeners();
    SimpleEventBus::addEventListener(PlayerEvent::ENDED, {this, &SeekBarMediator::onEnded});
}

void SeekBarMediator::destroy()
{
    BarMediator::destroy();
    SimpleEventBus::removeEventListener(PlayerEvent::ENDED, {this, &SeekBarMediator::onEnded});
    runtime::release(_view);
}

std::shared_ptr<ObservableSprite> SeekBarMediator::observableSprite() const
{
    return _view;
}

void SeekBarMediator::setupView()
{
    _view->setProgressColour(uiOptions()->colour);
}

void SeekBarMediator::addViewEventListeners()
{
    _view->addEventListener(SeekBarEvent::SEEK, {this, &SeekBarMediator::onSeek});
}

void SeekBarMediator::enableAccessibility()
{
    _view->enableAccessibility();
}

void SeekBarMediator::disableAccessibility()
{
    _view->disableAccessibility();
}

void SeekBarMediator::setVisibility()
{
    const auto& controls = *uiOptions()->controls;
    // All three conditions must hold for live media. Other media is turned away here only by the
    // controls mode.
    const bool canRewindLive = _canPause && _canShowDuringLive && controls.enableLiveRewind;
    if (controls.mode == ControlBarOption::MODE_CONTROLS || (_isLive && !canRewindLive))
        return forbidView();
    BarMediator::setVisibility();
}

void SeekBarMediator::onUIActiveChange()
{
    BarMediator::onUIActiveChange();
    // No time data comes during a pause.
    updateActivity();
}

void SeekBarMediator::onMediaInfoBinding(const std::shared_ptr<MediaInfo>& mediaInfo)
{
    if (_view) {
        clearView();
        _view->setMin(0);
        _view->adjustForBSTime(mediaInfo->live, externalProperties() && externalProperties()->isBSTime);
    }
    // Media that is not live may show at once. Live media waits for onTimeDataBinding to find a
    // long enough window.
    _canShowDuringLive = !mediaInfo->live;
    BarMediator::onMediaInfoBinding(mediaInfo);
}

void SeekBarMediator::onTimeDataBinding(const std::shared_ptr<TimeData>& timeData)
{
    BarMediator::onTimeDataBinding(timeData);
    // A DVR window of 0 or less falls back to the duration: with 0 and a duration of 45 the window
    // counts as 45, which passes the minimum of 30.
    const double window = timeData->dvrWindowDuration > 0 ? timeData->dvrWindowDuration : timeData->duration;
    if (_isLive && !_canShowDuringLive && window >= MIN_DVR_WINDOW_SIZE) {
        // This latches: a window that later shrinks below the minimum does not take the bar away.
        // Only new media info or a reset clears it.
        _canShowDuringLive = true;
        needToSetVisibility();
    }
}

void SeekBarMediator::onTimingPropertyChanged()
{
    BarMediator::onTimingPropertyChanged();
    if (!_view)
        return;
    const bool simulcast = _mediaInfo->type() == MediaInfo::TYPE_SIMULCAST;
    const double min = _earliestSeek + (simulcast ? SIMULCAST_EARLY_SEEK_OFFSET : 0);
    _view->setMin(min);
    // The offset can use up the whole simulcast window: with an earliest seek of 100 and an end of
    // 150, min is 160, so there is nothing to seek in. NaN then stands for no end.
    _view->setMax(simulcast && min >= _streamEnd ? NaN : _streamEnd);
    _view->setSeekMax(_latestSeek);
    _view->setValue(_currentTime);
    // It has to follow setMax, because it asks the view for its end.
    updateActivity();
}

void SeekBarMediator::onReset()
{
    BarMediator::onReset();
    _isLive = false;
    _isSimulcast = false;
    _canShowDuringLive = false;
    _currentTime = NaN;
    if (_view)
        clearView();
}

void SeekBarMediator::clearView()
{
    _view->setActive(false);
    _view->setValue(0);
    _view->setMax(NaN);
    _view->setSeekMax(NaN);
}

void SeekBarMediator::updateActivity()
{
    // The view's end is asked, because the mirrored one outlasts its item.
    if (_view)
        _view->setActive(uiActive() && _view->max() > 0);
}

void SeekBarMediator::onSeek()
{
    if (_view)
        SimpleEventBus::dispatchEvent(SeekRequestEvent(_view->seekTime()));
}

void SeekBarMediator::onEnded()
{
    if (_mediaInfo->type() != MediaInfo::TYPE_ON_DEMAND)
        return;
    // Moves the position to the stream's end and sends it through the usual update, so on-demand
    // media finishes with a full bar.
    _currentTime = _streamEnd;
    onTimingPropertyChanged();
}

} // namespace player
