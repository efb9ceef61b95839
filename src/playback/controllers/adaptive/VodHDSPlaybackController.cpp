/*
 * Stops the progress timer on pause and at the start of a seek, and starts it on play and at the
 * end of a seek, each time before the base class does its part.
 */
#include "playback/controllers/adaptive/VodHDSPlaybackController.h"

#include "runtime/media/adaptive/AdaptivePlayer.h"

namespace playback {

VodHDSPlaybackController::VodHDSPlaybackController(std::string_view currentSupplier, bool enableBitrateSwitching)
    : AbstractHDSPlaybackController(currentSupplier, enableBitrateSwitching, 0)
{
}

void VodHDSPlaybackController::onPlayStatePaused()
{
    stopProgressTimer();
    AbstractHDSPlaybackController::onPlayStatePaused();
}

void VodHDSPlaybackController::onPlayStatePlaying()
{
    startProgressTimer();
    AbstractHDSPlaybackController::onPlayStatePlaying();
}

void VodHDSPlaybackController::setSeekStarted()
{
    stopProgressTimer();
    AbstractHDSPlaybackController::setSeekStarted();
}

void VodHDSPlaybackController::setSeekComplete()
{
    // A seek can end while playback is paused; the timer then stays off until onPlayStatePlaying.
    if (!mediaPlayer()->paused())
        startProgressTimer();
    AbstractHDSPlaybackController::setSeekComplete();
}

} // namespace playback
