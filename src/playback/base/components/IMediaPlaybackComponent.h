#pragma once

#include "playback/controllers/IPlaybackController.h"
#include "runtime/display/Container.h"

namespace playback {

struct PlaylistOptions;

/// Plays connections for the base player: it owns the playback controller and the picture. Its owner adds it to the
/// display tree, above the video holder.
///
/// It passes on the controller's `PlaybackControllerEvent` and `InternalErrorEvent` unchanged, and sends
/// `MediaPlaybackComponentEvent`. A listener may call it, or destroy it, from inside any of them. What acts on the
/// controller does nothing before the first play and after `destroy`.
class IMediaPlaybackComponent : public runtime::Container {
public:
    /// From 0 to 1. It is the controller's, so it is NaN, and a write may be lost, until CONNECT_SUCCESS.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    /// Whether the connection is MP3 audio. It counts from the next `playSupplierConnection`.
    virtual bool audio() const = 0;
    virtual void setAudio(bool audio) = 0;
    /// May be null.
    virtual PauseList pauseAt() const = 0;
    virtual void setPauseAt(PauseList pauseAt) = 0;
    /// "Normal" or "HDS".
    virtual std::string_view playbackName() const = 0;

    /// Ends the controller and the picture, in silence.
    virtual void destroy() = 0;
    virtual void pause() = 0;
    /// Events, errors among them, may come before either of these two returns.
    virtual void playSupplierConnection(
        std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS = 0) = 0;
    /// Moves on to the next item's connection.
    virtual void switchToSupplierConnection(
        std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS = 0) = 0;
    virtual void resume() = 0;
    virtual void seekTo(double offsetS) = 0;
    /// The picture's box, in the base player's coordinates. Its width also caps the bitrate.
    virtual void setPosition(double x, double y) = 0;
    virtual void setSize(double width, double height) = 0;
    virtual void snapToLive() = 0;
    virtual void stop() = 0;
    /// Changes the bitrate within one supplier.
    virtual void switchSupplierConnection(std::shared_ptr<runtime::PlayOptions> options) = 0;
    /// The record is shared, not copied.
    virtual void setPlaylistOptions(std::shared_ptr<const PlaylistOptions> options) = 0;
};

} // namespace playback
