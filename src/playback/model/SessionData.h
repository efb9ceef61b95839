#pragma once

#include "runtime/base/Number.h"

namespace playback {

/// What the base player remembers from one item to the next.
class SessionData {
public:
    static constexpr double DEFAULT_VOLUME_LEVEL = 0.7;

    /// The last known position, and the one to seek to when playback resumes, in seconds.
    double currentTime = runtime::NaN;
    double restartMediaTime = runtime::NaN;
    /// That of the last video stream that played, in kbit/s.
    double playableBitrate = runtime::NaN;

    double volume() const { return _volume; }
    /// A change to 0 mutes, and any other change unmutes.
    void setVolume(double volume);
    bool mute() const { return _mute; }
    /// Unmuting restores the volume that the last muting put aside.
    void setMute(bool mute);

    /// Keeps `playableBitrate`.
    void restoreDefaults();

private:
    double _volume = DEFAULT_VOLUME_LEVEL;
    double _volumeBeforeMute = DEFAULT_VOLUME_LEVEL;
    bool _mute = false;
};

} // namespace playback
