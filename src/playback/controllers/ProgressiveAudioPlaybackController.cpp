/*
 * Loads one sound and plays it through a channel that is replaced rather than paused or moved.
 * playSupplierConnection keeps the wanted start in _pendingStartMs and begins loading; load
 * progress or the end of loading then opens the first channel through startIfPending. A pause
 * leaves just a position in _pausedAtMs, from which resume opens a new channel. A listener may end
 * the play, so steps that depend on it go on only when announce returns true.
 */
#include "playback/controllers/ProgressiveAudioPlaybackController.h"

#include "playback/errors/ErrorCodes.h"
#include "playback/model/SupplierData.h"
#include "runtime/media/Sound.h"

#include <cmath>

namespace playback {

using Self = ProgressiveAudioPlaybackController;

double ProgressiveAudioPlaybackController::volume() const
{
    return _channel ? _channel->volume() : _volume;
}

void ProgressiveAudioPlaybackController::setVolume(double volume)
{
    // Kept even without a channel, because startChannel hands it to the next one.
    _volume = volume;
    if (_channel)
        _channel->setVolume(volume);
    announce(PlaybackControllerEvent::VOLUME_CHANGE);
}

void ProgressiveAudioPlaybackController::destroy()
{
    // The channel and its timer go first, as reportProgress needs the records dropped below.
    // Listeners leave before the sound closes, so closing cannot call back into this controller.
    stop();
    endPlay();
    _soundEvents.removeAllListeners();
    if (const auto sound = std::exchange(_sound, nullptr))
        sound->close();
    _mediaData.reset();
    _metaData.reset();
}

void ProgressiveAudioPlaybackController::pause()
{
    if (_channel)
        pauseChannel();
}

void ProgressiveAudioPlaybackController::playSupplierConnection(
    std::shared_ptr<SupplierConnection> connection, double offsetS)
{
    destroy();
    if (!connection)
        return;

    _sound = runtime::make<runtime::Sound>();
    _soundEvents = core::EventHandler(_sound);
    _soundEvents.add(runtime::Sound::OPEN, {this, &Self::onOpen});
    _soundEvents.add(runtime::Sound::PROGRESS, {this, &Self::onLoadProgress});
    _soundEvents.add(runtime::Event::COMPLETE, {this, &Self::onLoadComplete});
    _soundEvents.add(runtime::Sound::IO_ERROR, {this, &Self::onLoadError});
    _mediaData = std::make_shared<MediaData>();
    _metaData = std::make_shared<StreamMetaData>();
    // An offset of 12.5 s becomes 12500 ms. An offset of 0 still fills the optional, so it counts
    // as a pending start too.
    _pendingStartMs = offsetS * 1000;
    _pausedAtMs = 0;
    // Starts out true so that the first progress report without buffering counts as a change and
    // sends BUFFER_FULL, which leads to the start.
    _isBuffering = true;
    _isDurationGiven = connection->duration != 0 && !std::isnan(connection->duration);

    if (_isDurationGiven && !announceDuration(connection->duration))
        return;
    if (announce(PlaybackControllerEvent::BUFFER_EMPTY))
        _sound->load(connection->href, DEFAULT_START_BUFFER_LENGTH.count());
}

void ProgressiveAudioPlaybackController::resume()
{
    if (!_sound)
        return;
    // While a start is pending, loading opens the channel by itself, so resume only announces.
    if (!_channel && !_pendingStartMs)
        startChannel(_pausedAtMs);
    announce(PlaybackControllerEvent::RESUMED);
}

void ProgressiveAudioPlaybackController::seekTo(double offsetS)
{
    if (!_sound)
        return;
    const bool wasPlaying = _channel != nullptr;
    // Without a channel before the seek, one is opened just to be paused again: pauseChannel then
    // stores the new position in _pausedAtMs for resume, and PAUSED goes out ahead of SEEK.
    startChannel(offsetS * 1000);
    if (!wasPlaying && !pauseChannel())
        return;
    if (announce(PlaybackControllerEvent::SEEK, offsetS))
        announce(PlaybackControllerEvent::SEEK_NOTIFY);
}

void ProgressiveAudioPlaybackController::stop()
{
    // Loading goes on after a stop, and a start left pending would still be made once the buffer
    // fills.
    _pendingStartMs.reset();
    stopChannel();
}

void ProgressiveAudioPlaybackController::onOpen()
{
    announce(PlaybackControllerEvent::CONNECT_SUCCESS);
}

void ProgressiveAudioPlaybackController::onLoadProgress()
{
    if (!_isDurationGiven && !announceDuration(estimatedDurationS()))
        return;
    _mediaData->bytesLoaded = static_cast<double>(_sound->bytesLoaded());
    _mediaData->bytesTotal = static_cast<double>(_sound->bytesTotal());

    const bool wasBuffering = std::exchange(_isBuffering, _sound->isBuffering());
    if (_isBuffering && !wasBuffering)
        announce(PlaybackControllerEvent::BUFFER_EMPTY);
    else if (!_isBuffering && wasBuffering && announce(PlaybackControllerEvent::BUFFER_FULL))
        startIfPending();
}

void ProgressiveAudioPlaybackController::onLoadComplete()
{
    // Replaces an estimated or given duration by the loaded length, 183500 ms giving 184 s, and
    // starts a sound that finished loading before it ever left buffering.
    if (announce(PlaybackControllerEvent::BYTES_LOADED_COMPLETE)
        && announceDuration(runtime::roundHalfUp(_sound->lengthMs() / 1000)))
        startIfPending();
}

void ProgressiveAudioPlaybackController::onLoadError()
{
    if (raise(ErrorCodes::error_3050))
        destroy();
}

// Scales the length loaded so far by the share of bytes loaded: 60000 ms from 1 MB of 4 MB is a
// share of 0.25, hence 240 s. Returns 0 while either byte count is 0, which avoids a division by
// zero.
double ProgressiveAudioPlaybackController::estimatedDurationS() const
{
    if (_sound->bytesLoaded() == 0 || _sound->bytesTotal() == 0)
        return 0;
    const double loadedShare = static_cast<double>(_sound->bytesLoaded()) / static_cast<double>(_sound->bytesTotal());
    return runtime::roundHalfUp(_sound->lengthMs() / loadedShare / 1000);
}

bool ProgressiveAudioPlaybackController::announceDuration(double durationS)
{
    _mediaData->currentDuration = durationS;
    _metaData->duration = durationS;
    return announce(PlaybackControllerEvent::META_DATA, _metaData);
}

void ProgressiveAudioPlaybackController::startIfPending()
{
    if (!_pendingStartMs || !announce(PlaybackControllerEvent::MEDIA_STARTED))
        return;
    // A listener that has just stopped the controller has taken the start away.
    if (const auto startMs = std::exchange(_pendingStartMs, std::nullopt))
        startChannel(*startMs);
}

void ProgressiveAudioPlaybackController::startChannel(double positionMs)
{
    stopChannel();
    // NaN starts at the beginning, and a fraction is cut off, 12500.7 giving 12500.
    _channel = _sound->play(std::isnan(positionMs) ? 0 : std::trunc(positionMs), _volume);
    if (!_channel)
        return;
    _channelEvents = core::EventHandler(_channel);
    _channelEvents.add(runtime::SoundChannel::SOUND_COMPLETE, {this, &Self::onSoundComplete});
    _progressTimer.repeat(PROGRESS_INTERVAL, {this, &Self::reportProgress});
}

void ProgressiveAudioPlaybackController::stopChannel()
{
    _progressTimer.cancel();
    // Removed before the channel stops, so a deliberate stop cannot arrive as onSoundComplete and
    // destroy the play.
    _channelEvents.removeAllListeners();
    if (const auto channel = std::exchange(_channel, nullptr))
        channel->stop();
}

bool ProgressiveAudioPlaybackController::pauseChannel()
{
    if (_channel)
        _pausedAtMs = _channel->positionMs();
    stopChannel();
    return announce(PlaybackControllerEvent::PAUSED);
}

void ProgressiveAudioPlaybackController::reportProgress()
{
    // _channel needs no check: the timer starts after a channel is obtained, and stopChannel
    // cancels it before letting the channel go.
    _mediaData->currentTime = _channel->positionMs() / 1000;
    announce(PlaybackControllerEvent::PROGRESS_EVENT, _mediaData);
}

void ProgressiveAudioPlaybackController::onSoundComplete()
{
    if (announce(PlaybackControllerEvent::MEDIA_COMPLETE))
        destroy();
}

} // namespace playback
