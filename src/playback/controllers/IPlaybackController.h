#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

#include <chrono>

namespace runtime {
struct PlayOptions;
}

namespace playback {

struct SupplierConnection;

/// Play times in seconds at which to pause. It is the host's own list, shared: whoever acts on an entry removes it.
using PauseList = std::shared_ptr<runtime::List>;

/// One way of playing a supplier connection. No operation throws or returns a result: what happens comes back as
/// a `PlaybackControllerEvent`, and every failure or warning as an `InternalErrorEvent`. A listener may call the
/// controller, or destroy it, from inside any of them.
class IPlaybackController : public virtual runtime::EventDispatcher {
public:
    /// The period of `PlaybackControllerEvent::PROGRESS_EVENT`.
    static constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(250);

    /// Whether the item plays again from its start when it ends.
    virtual bool loop() const = 0;
    virtual void setLoop(bool loop) = 0;
    /// The state text of the runtime's last throttle notice.
    virtual std::string throttlingState() const = 0;
    virtual void setThrottlingState(std::string_view state) = 0;
    /// From 0 to 1; NaN while there is nothing to ask. It reads back by the time of VOLUME_CHANGE.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    /// May be null.
    virtual PauseList pauseAt() const = 0;
    virtual void setPauseAt(PauseList pauseAt) = 0;
    /// Says that the item has no picture.
    virtual void setAudio(bool audio) = 0;

    virtual void destroy() = 0;
    virtual void pause() = 0;
    virtual void playSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS = 0) = 0;
    /// Moves the stream of the last play onto another connection.
    virtual void switchToSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS = 0) = 0;
    virtual void resume() = 0;
    virtual void seekTo(double offsetS) = 0;
    virtual void snapToLive() = 0;
    virtual void stop() = 0;
    /// Changes the bitrate within one supplier. The options are kept, not copied.
    virtual void switchSupplierConnection(std::shared_ptr<runtime::PlayOptions> options) = 0;
};

} // namespace playback
