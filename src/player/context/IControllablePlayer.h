#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

namespace player {

struct Options;

/// The player's controls, as components and plug-ins see them. Times are in seconds.
class IControllablePlayer : public virtual runtime::EventDispatcher {
public:
    /// From 0 to 1.
    virtual double floatVolume() const = 0;
    virtual void setFloatVolume(double volume) = 0;
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    /// Those of the current playlist request; null before the first.
    virtual std::shared_ptr<Options> options() const = 0;

    virtual void pause() = 0;
    virtual void play(double startTime = runtime::NaN) = 0;
    virtual void seekTo(double time) = 0;
    virtual void snapToLive() = 0;
    virtual void stop() = 0;

    /// `options` is an `Options` record; any other value is taken as the autoplay setting.
    virtual void loadPlaylist(const std::string& url, const runtime::Value& options = nullptr) = 0;
    virtual void loadPlaylistObject(const runtime::Value& playlist, const runtime::Value& options = nullptr) = 0;
};

} // namespace player
