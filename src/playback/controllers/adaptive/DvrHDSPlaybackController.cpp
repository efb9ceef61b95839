/*
 * Keeps live playback either snapped to the live point or behind it, and picks the buffer to suit.
 * The live point and the limit for a large buffer are both counted back from the duration less the
 * current buffer time, so they move when either changes. _isSnappedToLive is switched before
 * listeners hear of it. A listener can stop the operation, so seekTo and snapToLive test the
 * answer before they go on.
 */
#include "playback/controllers/adaptive/DvrHDSPlaybackController.h"

#include "playback/errors/ErrorCodes.h"
#include "runtime/media/adaptive/AdaptivePlayer.h"
#include "runtime/media/adaptive/MediaElement.h"

#include <algorithm>

namespace playback {

DvrHDSPlaybackController::DvrHDSPlaybackController(std::string_view currentSupplier, bool enableBitrateSwitching)
    : AbstractHDSPlaybackController(currentSupplier, enableBitrateSwitching, MIN_SEEK_TIME)
{
}

void DvrHDSPlaybackController::seekTo(double offsetS)
{
    if (!mediaPlayer())
        return AbstractHDSPlaybackController::seekTo(offsetS);

    if (offsetS >= snapToLiveSeekOffset()) {
        // Listeners called by snapToLive may let go of this controller or its player, so the
        // object is held, and the player is tested again before its buffer is set.
        const auto self = runtime::shared(this);
        snapToLive();
        if (mediaPlayer())
            mediaPlayer()->setBufferTime(SMALL_BUFFER);
        return;
    }

    if (!setAsNotLive())
        return;
    // With a duration of 1000 and a buffer time of 10, the live point is 982 and this limit 930. A
    // seek to 950 takes the small buffer, and one to 900 the large buffer if isABRStable();
    // otherwise the buffer stays as it was.
    if (offsetS >= safeToIncreaseBufferOffset())
        mediaPlayer()->setBufferTime(SMALL_BUFFER);
    else if (isABRStable())
        mediaPlayer()->setBufferTime(LARGE_BUFFER);
    AbstractHDSPlaybackController::seekTo(offsetS);
}

void DvrHDSPlaybackController::snapToLive()
{
    if (!mediaPlayer() || !canSeekTo(snapToLiveSeekOffset()) || !mediaPlayer()->isDvrRecording())
        return dispatchErrorEvent(ErrorCodes::error_4004);

    mediaPlayer()->play();
    // The viewer asked for the end of the window, and sees that until the seek is over.
    if (setAsSnappedToLive())
        beginSeek(mediaPlayer()->duration(), snapToLiveSeekOffset());
}

void DvrHDSPlaybackController::populateDataFromMediaElement()
{
    if (const auto dvr = mediaElement().dvrTrait(); dvr && dvr->windowDuration != 0)
        _dvrWindowDuration = dvr->windowDuration;
    AbstractHDSPlaybackController::populateDataFromMediaElement();
}

void DvrHDSPlaybackController::populateMediaData()
{
    mediaData().dvrWindowDuration = _dvrWindowDuration;
    mediaData().isLive = true;
    if (hasNewTimeCode() && mediaPlayer()->currentTime() > 0 && !isSeekInProgress() && hasJustDriftedFromLive())
        setAsNotLive();
    mediaData().isSnappedToLive = _isSnappedToLive;
    AbstractHDSPlaybackController::populateMediaData();
}

void DvrHDSPlaybackController::onStable()
{
    if (mediaPlayer()->currentTime() <= safeToIncreaseBufferOffset())
        AbstractHDSPlaybackController::onStable();
}

double DvrHDSPlaybackController::offsetBehindBuffer(double distance) const
{
    // A window shorter than the buffer and the distance together gives 0, so a seek to any offset
    // from 0 up then snaps to live.
    return std::max(0.0, mediaPlayer()->duration() - mediaPlayer()->bufferTime() - distance);
}

bool DvrHDSPlaybackController::hasJustDriftedFromLive() const
{
    // The flag makes this true only until setAsNotLive clears it, so one drift is told once. If
    // the live point is 982, playback below 966 has drifted.
    return _isSnappedToLive && mediaPlayer()->currentTime() < snapToLiveSeekOffset() - DEFAULT_LIVE_DRIFT_BUFFER;
}

bool DvrHDSPlaybackController::setAsNotLive()
{
    const bool changed = std::exchange(_isSnappedToLive, false);
    return !changed || pendingSeekAfterPlay() || announce(PlaybackControllerEvent::NOT_LIVE);
}

bool DvrHDSPlaybackController::setAsSnappedToLive()
{
    const bool changed = !std::exchange(_isSnappedToLive, true);
    return !changed || pendingSeekAfterPlay() || announce(PlaybackControllerEvent::SNAPPED_TO_LIVE);
}

} // namespace playback
