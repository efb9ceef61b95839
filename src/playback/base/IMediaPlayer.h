#pragma once

#include "playback/controllers/IPlaybackController.h"
#include "runtime/base/Number.h"

namespace runtime {
class DisplayObject;
}

namespace playback {

struct PlaylistOptions;

/// Whatever plays a playlist for the application. It reports through the events of DorvakBaseEvents.h, often before
/// the call that caused them returns. A command that makes no sense in the present state does nothing.
///
/// Inherit it virtually.
class IMediaPlayer : public virtual runtime::EventDispatcher {
public:
    /// What the application puts on the stage, and shows or hides.
    virtual std::shared_ptr<runtime::DisplayObject> displayObject() = 0;

    /// From 0 to 1.
    virtual double floatVolume() const = 0;
    virtual void setFloatVolume(double volume) = 0;
    /// The list is shared, not copied, and may be null.
    virtual PauseList pauseAt() const = 0;
    virtual void setPauseAt(PauseList pauseAt) = 0;
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    /// The same volume as a whole level from 0 to 10.
    virtual unsigned volume() const = 0;
    virtual void setVolume(unsigned level) = 0;

    virtual void pause() = 0;
    /// Starts or resumes. A start time of 0 is a request like any other: on resuming it seeks to the beginning.
    virtual void play(double startTimeS = runtime::NaN) = 0;
    virtual void seekTo(double timeS) = 0;
    /// Starts a new session and loads its playlist. The options are shared, not copied; null means the defaults.
    virtual void setPlayOptions(std::string_view url, std::shared_ptr<PlaylistOptions> options = nullptr) = 0;
    /// The picture's box.
    virtual void setPosition(double x, double y) = 0;
    virtual void setSize(int width, int height) = 0;
    virtual void snapToLive() = 0;
    virtual void stop() = 0;
    /// 100 lifts the bitrate ceiling, and any other value sets it to 2000 kbit/s.
    virtual void setPlaybackQuality(int quality) = 0;
};

} // namespace playback
