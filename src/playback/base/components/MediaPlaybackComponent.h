#pragma once

#include "core/EventHandler.h"
#include "playback/base/components/IMediaPlaybackComponent.h"
#include "playback/model/SupplierData.h"

namespace runtime {
class MediaStream;
}

namespace playback {

class IVideoDisplay;
class PlaybackControllerEvent;
class VideoPlayer;

/// Plays RTMP streams, progressive files and MP3 audio. It keeps its controller for as long as the supplier stays the
/// same. It draws nothing itself: the picture goes into the video holder, and shows from the media's start.
class MediaPlaybackComponent : public IMediaPlaybackComponent {
public:
    /// The options may be null. The connections are the ladder from which a resize picks its cap.
    MediaPlaybackComponent(double x, double y, double width, double height,
        std::weak_ptr<runtime::Container> videoHolder, std::shared_ptr<const PlaylistOptions> options,
        ConnectionList supplierConnections);

    double volume() const override;
    void setVolume(double volume) override;
    bool audio() const override { return _audio; }
    void setAudio(bool audio) override { _audio = audio; }
    PauseList pauseAt() const override { return _pauseAt; }
    void setPauseAt(PauseList pauseAt) override;
    std::string_view playbackName() const override { return "Normal"; }

    void destroy() override;
    void pause() override;
    void playSupplierConnection(
        std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS = 0) override;
    void switchToSupplierConnection(
        std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS = 0) override;
    void resume() override;
    void seekTo(double offsetS) override;
    void setPosition(double x, double y) override;
    void setSize(double width, double height) override;
    void snapToLive() override;
    void stop() override;
    void switchSupplierConnection(std::shared_ptr<runtime::PlayOptions> options) override;
    void setPlaylistOptions(std::shared_ptr<const PlaylistOptions> options) override;

protected:
    const runtime::Rectangle& box() const { return _box; }
    /// The defaults while there are none.
    const PlaylistOptions& options() const;
    bool isStageVideoRequested() const;

    /// Destroys the last controller. The handler that it gives lasts as long as the new one.
    core::EventHandler& takeController(std::shared_ptr<IPlaybackController> controller);
    virtual void placePicture();
    virtual void applyWidthCap();

private:
    void releaseController();
    template <class... Parameters, class... Arguments>
    void forward(void (IPlaybackController::*operation)(Parameters...), Arguments&&... arguments);

    void onConnectSuccess(PlaybackControllerEvent& event);
    void onMetaData(PlaybackControllerEvent& event);
    void onMediaStarted(PlaybackControllerEvent& event);
    void show(const runtime::MediaStream& stream);
    std::shared_ptr<IVideoDisplay> createVideoDisplay() const;

    runtime::Rectangle _box;
    std::weak_ptr<runtime::Container> _videoHolder;
    std::shared_ptr<const PlaylistOptions> _options;
    ConnectionList _supplierConnections;
    PauseList _pauseAt;
    bool _audio = false;

    std::shared_ptr<IPlaybackController> _controller;
    core::EventHandler _controllerEvents;
    /// The one that the controller was made for.
    std::string _supplier;
    /// The connection's, which hold until the stream tells its own.
    double _mediaWidth = runtime::NaN;
    double _mediaHeight = runtime::NaN;
    std::shared_ptr<VideoPlayer> _videoPlayer;
};

} // namespace playback
