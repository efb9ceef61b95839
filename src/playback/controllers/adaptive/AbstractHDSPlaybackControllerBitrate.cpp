/*
 * Sizes the buffer around bitrate switches and watches whether the link keeps up. A switch or a
 * new rung limit marks the bitrate as unstable and starts a timer, after which setStable allows
 * the large buffer. Fragment timings from onQOS feed isBandwidthTooLow, which onBuffering consults
 * before it schedules the check that can end the play.
 */
#include "playback/controllers/adaptive/AbstractHDSPlaybackController.h"
#include "playback/errors/ErrorCodes.h"
#include "runtime/media/adaptive/AdaptivePlayer.h"
#include "runtime/media/adaptive/MediaElement.h"

#include <numeric>

namespace playback {

void AbstractHDSPlaybackController::setMaxAllowedBitrateIndex(int index)
{
    // An unchanged limit returns early and so does not restart the wait for stability.
    if (!_mediaPlayer || !_mediaPlayer->isMultiBitrate() || _mediaPlayer->maxAllowedIndex() == index)
        return;
    try {
        _mediaPlayer->setMaxAllowedIndex(index);
        setUnstable(SMALL_BUFFER);
    } catch (const std::out_of_range&) {
        // A rejected index is only a warning, and the play goes on with its buffer unchanged.
        raise(ErrorCodes::error_4036);
    }
}

void AbstractHDSPlaybackController::onSwitchingChange()
{
    if (_mediaPlayer->switching())
        onSwitchBegun();
    else
        onSwitchEnded();
}

void AbstractHDSPlaybackController::onSwitchBegun()
{
    // Leaving the lowest rung counts as downward: a link that was that slow keeps the large buffer.
    const auto rungs = _mediaElement->dynamicStreamTrait();
    // Going from rung 2 to 3 takes the small buffer, so the better picture shows soon. Going from
    // 0 to 1, moving down, or having no rung data takes the large one.
    if (rungs && rungs->currentIndex > 0 && rungs->nextIndex > rungs->currentIndex) {
        setUnstable(SMALL_BUFFER);
    } else {
        setUnstable(LARGE_BUFFER);
        // Timings from the old rung would distort the bandwidth verdict on the new one.
        _fragmentStats.clear();
    }
    announce(PlaybackControllerEvent::SWITCHING);
}

void AbstractHDSPlaybackController::onSwitchEnded()
{
    setUnstable(SMALL_BUFFER);
    const auto metaData = _streamMetaData ? _streamMetaData : std::make_shared<StreamMetaData>();
    describeCurrentRung(*metaData);
    announce(PlaybackControllerEvent::SWITCH_COMPLETE, metaData);
}

void AbstractHDSPlaybackController::setUnstable(double bufferTimeS)
{
    _isABRStable = false;
    _mediaPlayer->setBufferTime(bufferTimeS);
    awaitStability();
}

void AbstractHDSPlaybackController::awaitStability()
{
    if (!_isABRStable)
        _stabilisation.start(SWITCH_STABILISATION_TIMER, {this, &AbstractHDSPlaybackController::setStable});
}

void AbstractHDSPlaybackController::setStable()
{
    _isABRStable = true;
    onStable();
}

void AbstractHDSPlaybackController::onStable()
{
    _mediaPlayer->setBufferTime(LARGE_BUFFER);
}

void AbstractHDSPlaybackController::onQOS(const runtime::QualityEvent& update)
{
    // A fragment of 4 s that took 5 s to arrive gives -1. On the lowest rung such a value raises
    // the warning, and the exchange then keeps later ones quiet.
    const double spareS = update.playDuration() - update.downloadDuration();
    _fragmentStats.push_back(spareS);
    if (_fragmentStats.size() > FRAGMENTS_TO_MONITOR)
        _fragmentStats.pop_front();
    if (spareS < 0 && _mediaPlayer->currentIndex() == 0 && std::exchange(_canDispatchFragmentWarning, false))
        raise(ErrorCodes::error_4037);
}

void AbstractHDSPlaybackController::onBuffering()
{
    _mediaPlayer->setBufferTime(SMALL_BUFFER);
    if (isBandwidthTooLow())
        _criticalCheck.start(
            CRITICAL_BANDWIDTH_ERROR_DELAY, {this, &AbstractHDSPlaybackController::checkCriticalBandwidth});
}

bool AbstractHDSPlaybackController::isBandwidthTooLow() const
{
    // Needs a full set of three, so a single slow fragment does not decide: -1, 0.5 and -0.2 sum
    // to -0.7, which is too low.
    return _mediaPlayer->currentIndex() == 0 && _fragmentStats.size() == FRAGMENTS_TO_MONITOR
        && std::accumulate(_fragmentStats.begin(), _fragmentStats.end(), 0.0) < SPARE_TIME_LOW_BANDWIDTH_TRIGGER;
}

void AbstractHDSPlaybackController::checkCriticalBandwidth()
{
    // Looks again after the delay: buffering that has ended, or that belongs to a seek, is no
    // reason to end the play.
    if (_mediaPlayer->buffering() && !_mediaPlayer->seeking())
        dispatchErrorEvent(ErrorCodes::error_4038);
}

} // namespace playback
