/*
 * Carries a seek from request to report, with the start seek as a special case. A NaN
 * _currentSeekOffset means that no seek is under way: beginSeek sets the offset, setSeekComplete
 * clears it, and in between onTimeCode and tryStartSeek return at once. The player's own changes
 * drive the middle part through onSeekingChange. A start seek takes the same path while
 * _pendingSeekAfterPlay is set, but its end is announced as MEDIA_STARTED.
 */
#include "playback/controllers/adaptive/AbstractHDSPlaybackController.h"
#include "playback/errors/ErrorCodes.h"
#include "runtime/base/Date.h"
#include "runtime/media/adaptive/AdaptivePlayer.h"
#include "runtime/media/adaptive/MediaElement.h"

#include <algorithm>
#include <cmath>

namespace playback {

bool AbstractHDSPlaybackController::canSeekTo(double offsetS) const
{
    return _mediaPlayer && _mediaPlayer->canSeekTo(offsetS);
}

bool AbstractHDSPlaybackController::isSeekInProgress() const
{
    return !std::isnan(_currentSeekOffset);
}

void AbstractHDSPlaybackController::seekTo(double offsetS)
{
    // In this order NaN stays NaN, and is refused.
    const double target = std::max(offsetS, _minSeekTime);
    if (canSeekTo(target))
        beginSeek(target, target);
    else if (announce(PlaybackControllerEvent::SEEK_FAILED))
        raise(ErrorCodes::error_4003);
}

void AbstractHDSPlaybackController::beginSeek(double shownTargetS, double targetS)
{
    // The end of an earlier seek that is still unreported must not pass for the end of this one.
    _isSeekFinished = false;
    _currentSeekOffset = shownTargetS;
    // Measured before the player is told to seek, while currentTime() still gives the old
    // position: from 100 to a shown target of 160, position and time of day both gain 60.
    _clock.shift(shownTargetS - _mediaPlayer->currentTime());
    _mediaPlayer->seek(targetS);
}

void AbstractHDSPlaybackController::onSeekingChange()
{
    if (_mediaPlayer->seeking())
        return setSeekStarted();
    if (!isSeekInProgress())
        return;

    _isSeekFinished = true;
    const bool paused = _mediaPlayer->paused();
    if (paused && !endBuffering())
        return;
    // The flag is read again because endBuffering may have led to a new seek, whose beginSeek
    // clears it. A player that is neither paused nor playing leaves it set, and the seek stays
    // open.
    if (_isSeekFinished && (paused || _mediaPlayer->playing()))
        setSeekComplete();
}

void AbstractHDSPlaybackController::setSeekStarted()
{
    _criticalCheck.cancel();
    if (!_pendingSeekAfterPlay)
        announce(PlaybackControllerEvent::SEEK, _currentSeekOffset);
}

void AbstractHDSPlaybackController::setSeekComplete()
{
    // All seek state is cleared before the announcement, so a listener can begin another seek
    // without having it wiped here.
    _isSeekFinished = false;
    _currentSeekOffset = runtime::NaN;
    const bool wasStartSeek = std::exchange(_pendingSeekAfterPlay, false);
    announce(wasStartSeek ? PlaybackControllerEvent::MEDIA_STARTED : PlaybackControllerEvent::SEEK_NOTIFY);
}

void AbstractHDSPlaybackController::onTimeCode(const runtime::Value& message)
{
    // beginSeek has already shifted the clock to the target, and a time code read now would
    // overwrite that.
    if (isSeekInProgress())
        return;
    _clock.readTimeCode(message, _mediaElement->dvrTrait().has_value());
    if (startSeekAwaitsTimeCode())
        tryStartSeek();
}

void AbstractHDSPlaybackController::scheduleStartSeek()
{
    if (startSeekAwaitsTimeCode())
        _timeCodeTimeout.start(TIME_CODE_TIMEOUT, {this, &AbstractHDSPlaybackController::settleStartSeek});
    else
        settleStartSeek();
}

void AbstractHDSPlaybackController::tryStartSeek()
{
    if (!_pendingSeekAfterPlay || isSeekInProgress())
        return;
    // The offset is tried as a position in the window first, and taken as epoch seconds only when
    // the player cannot seek there.
    const double target = canSeekTo(_playbackOffset) ? _playbackOffset : positionOfInstant(_playbackOffset);
    if (canSeekTo(target))
        seekTo(target);
    else
        giveUpStartSeek();
}

void AbstractHDSPlaybackController::settleStartSeek()
{
    tryStartSeek();
    // A target inside the window is still refused when the window is shorter than the least seek time.
    if (_pendingSeekAfterPlay && !isSeekInProgress())
        giveUpStartSeek();
}

void AbstractHDSPlaybackController::giveUpStartSeek()
{
    _pendingSeekAfterPlay = false;
    if (_mediaStarted)
        announce(PlaybackControllerEvent::MEDIA_STARTED);
}

double AbstractHDSPlaybackController::positionOfInstant(double epochS) const
{
    const auto instant = runtime::toUtc(epochS * 1000);
    if (!instant || std::isnan(_clock.timeOfDay()))
        return runtime::NaN;
    // With the clock at 00:01:00, an instant of 23:59:00 gives 60 - 86340 = -86280, which the day
    // correction below turns into 120 seconds ago.
    double secondsAgo = _clock.timeOfDay() - (instant->hour * 3600 + instant->minute * 60 + instant->second);
    // Only the times of day are compared, so an instant before midnight seems far ahead once midnight has passed.
    if (constexpr double DAY_S = 24 * 3600; secondsAgo < -DAY_S / 2)
        secondsAgo += DAY_S;
    return std::max(_mediaPlayer->duration() - secondsAgo, EARLIEST_START_S);
}

} // namespace playback
