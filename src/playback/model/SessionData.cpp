/*
 * Keeps volume and mute in step: each setter updates both and ignores an unchanged value.
 */
#include "playback/model/SessionData.h"

namespace playback {

void SessionData::setVolume(double volume)
{
    if (volume == _volume)
        return;
    _volume = volume;
    _mute = volume == 0;
}

void SessionData::setMute(bool mute)
{
    if (mute == _mute)
        return;
    // Saved before the volume becomes 0, so 0.4 muted and unmuted is 0.4 again.
    if (mute)
        _volumeBeforeMute = _volume;
    _volume = mute ? 0 : _volumeBeforeMute;
    _mute = mute;
}

void SessionData::restoreDefaults()
{
    _volume = _volumeBeforeMute = DEFAULT_VOLUME_LEVEL;
    _mute = false;
    currentTime = restartMediaTime = runtime::NaN;
}

} // namespace playback
