/*
 * Computes a fresh time record whenever a position, media info or webcast data arrives, and passes
 * it on through the announcer. The position is kept as reported, because the shared media record
 * is overwritten with the display time. Live streams are first tied to the calendar by a join,
 * from which the seek window follows. Only reported and requested positions are stored, and a
 * refusal by the announcer ends the update there.
 */
#include "player/facade/TimeHelper.h"

#include "player/context/Utils.h"
#include "player/facade/Announcer.h"
#include "player/host/HTML5EventMappings.h"
#include "runtime/base/Date.h"

#include <cmath>

namespace player {

TimeHelper::TimeHelper(std::shared_ptr<Announcer> announcer, runtime::Callback<> onWebcastEnd)
    : _announcer(std::move(announcer))
    , _onWebcastEnd(std::move(onWebcastEnd))
{
}

void TimeHelper::setMediaData(std::shared_ptr<playback::MediaData> data)
{
    // The positions must be read before the computation, which overwrites the record's current
    // time. The data must not be null.
    _mediaData = std::move(data);
    _reportedTime = _mediaData->currentTime;
    _reportedRawTime = _mediaData->rawCurrentTime();
    mediaDataChanged(Store::Yes);
}

void TimeHelper::setMediaInfo(std::shared_ptr<MediaInfo> info)
{
    _mediaInfo = info ? std::move(info) : std::make_shared<MediaInfo>();
    mediaDataChanged(Store::No);
}

void TimeHelper::setWebcastData(std::shared_ptr<WebcastData> data)
{
    _webcastData = std::move(data);
    mediaDataChanged(Store::No);
}

void TimeHelper::setAdjustment(double seconds)
{
    // The adjustment is added to every time, so a NaN would spoil them all.
    _adjustment = std::isnan(seconds) ? 0 : seconds;
}

// Taking the news here records an on-demand time as already seen, so a later report of the same
// position sends no event.
bool TimeHelper::showTime(double displayTime)
{
    const auto self = runtime::shared(this);
    if (!updateTime(displayTime, Store::Yes))
        return false;
    takeIsNews(Store::Yes);
    return true;
}

void TimeHelper::mediaDataChanged(Store store)
{
    // Keeps this object alive while the announcer and the callback run.
    const auto self = runtime::shared(this);
    // The join time stays NaN if the join could not be computed, and the join is then tried again
    // on the next update.
    if (std::isnan(_streamJoinTime) && _mediaData->isLive)
        join();

    const auto data = _timeData = timings();
    // The stream start already holds the adjustment, so the display time gets it exactly once, on
    // demand as well as live.
    const double position = _useSystemClock ? _reportedTime : _reportedRawTime - _mediaData->rawAdjust();
    const double displayTime = position + data->streamStart;
    // While snapped to live, the window ends at the position itself.
    if (data->isSnappedToLive) {
        data->latestSeek = displayTime;
        data->streamEnd = streamEndAt(displayTime);
    }

    if (!updateTime(displayTime, store))
        return;
    if (takeIsNews(store) && !std::isnan(displayTime) && !_announcer->send(HTML5EventMappings::TIME_UPDATE, data))
        return;
    // Reached for live streams even when nothing is stored, so newly set webcast data can end the
    // webcast at once. A NaN end time never does.
    if (_webcastData && data->isLive && displayTime >= _webcastData->accurateEndTime)
        _onWebcastEnd();
}

void TimeHelper::join()
{
    // At raw time 5000 and time code 3600, midnight was raw time 1400, so raw time 0 lies 1400
    // seconds before today's midnight. The origin must be set before the position is computed,
    // which may need it.
    const double rawTimeAtMidnight = _reportedRawTime - _mediaData->currentTimeCodeInSeconds;
    _streamOriginMs = Utils::today() - rawTimeAtMidnight * 1000;
    _streamJoinTime = epochPosition();
}

double TimeHelper::epochPosition() const
{
    // With a duration of 7200 and a position of 7000, playback is 200 seconds behind the live
    // point, and so 222 behind the clock.
    if (_useSystemClock)
        return runtime::epochMs() / 1000 - LIVE_JITTER - _mediaData->currentDuration + _reportedTime;

    // Without a readable date, the day comes from the origin plus the raw time, and so moves on
    // when the stream runs past midnight.
    double midnightMs = Utils::parseStringAsDate(_mediaData->currentSystemDate.value_or(""));
    if (std::isnan(midnightMs))
        midnightMs = Utils::stripTime(_streamOriginMs + _reportedRawTime * 1000);
    return midnightMs / 1000 + _mediaData->currentTimeCodeInSeconds;
}

std::shared_ptr<TimeData> TimeHelper::timings() const
{
    auto data = std::make_shared<TimeData>(_mediaData);
    data->earliestSeek = std::isnan(_mediaInfo->duration) ? runtime::NaN : 0;
    data->streamStart = 0;
    data->latestSeek = data->streamEnd = _mediaInfo->duration;
    if (_mediaInfo->live)
        setLiveWindow(*data);
    else if (_mediaData->currentDuration > 0)
        data->latestSeek = data->streamEnd = _mediaData->currentDuration;

    data->joinTime = _streamJoinTime;
    // The adjustment goes to this record's copies only; the stored join time stays unadjusted, so
    // repeated computations do not add it up.
    for (auto* time : {&data->joinTime, &data->earliestSeek, &data->latestSeek, &data->streamStart, &data->streamEnd,
             &data->livePoint})
        *time += _adjustment;
    data->adjustment = _adjustment;
    return data;
}

void TimeHelper::setLiveWindow(TimeData& data) const
{
    const double behindLive = _useSystemClock ? _mediaData->currentDuration - _reportedTime
                                              : _mediaData->rawCurrentDuration() - _reportedRawTime;
    // The distance to the live end is added back, so the live point does not depend on where the
    // viewer is. A live point of 100000 and a duration of 7200 give a window from 92800.
    data.latestSeek = data.livePoint = epochPosition() + behindLive;
    data.earliestSeek = data.streamStart = data.livePoint - _mediaData->currentDuration;
    data.streamEnd = streamEndAt(data.livePoint);

    if (_mediaInfo->type() == MediaInfo::TYPE_WEBCAST)
        data.earliestSeek = Utils::maxNotNaN(_streamJoinTime, data.streamStart);
    // Must come last, since it may keep the earliest seek chosen above.
    if (_webcastData)
        data.earliestSeek = earliestWebcastSeek(data);
}

// For a window from 1000 and a join at 1500, a webcast start of 1200 gives 1200, and a start of
// 900 gives 1000. A NaN start leaves the earliest seek as it is.
double TimeHelper::earliestWebcastSeek(const TimeData& data) const
{
    const double accurateStart = _webcastData->accurateStartTime;
    if (accurateStart > data.streamStart)
        return Utils::minNotNaN(_streamJoinTime, accurateStart);
    return accurateStart < _streamJoinTime ? data.streamStart : data.earliestSeek;
}

double TimeHelper::streamEndAt(double livePoint) const
{
    if (!_webcastData)
        return livePoint;
    // An overrunning webcast ends at the live point: scheduled for 5000 and live at 5200, it gives
    // 5200, unless the accurate end is known.
    const double expectedEnd = Utils::maxNotNaN(_webcastData->scheduledEndTime, livePoint);
    return Utils::prefer(Utils::isNumber, {_webcastData->accurateEndTime, expectedEnd}).toNumber();
}

bool TimeHelper::updateTime(double displayTime, Store store)
{
    _mediaData->currentTime = _timeData->currentTime = displayTime;
    if (store == Store::No)
        return true;
    // Stops at the first store that fails, and the caller then goes no further.
    return _announcer->store(ApplicationContext::CURRENT_TIME, displayTime, Announcer::Force::Yes)
        && _announcer->store(ApplicationContext::MEDIA_DATA, _mediaData, Announcer::Force::Yes)
        && _announcer->store(ApplicationContext::TIME_DATA, _timeData, Announcer::Force::Yes);
}

// A live window moves even while the position stands, so every stored live update is news.
bool TimeHelper::takeIsNews(Store store)
{
    if (_timeData->isLive)
        return store == Store::Yes;
    return std::exchange(_previousTime, _timeData->currentTime) != _timeData->currentTime;
}

} // namespace player
