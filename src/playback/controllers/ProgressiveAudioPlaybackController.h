#pragma once

#include "core/EventHandler.h"
#include "playback/controllers/PlaybackControllerBase.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class Sound;
class SoundChannel;
} // namespace runtime

namespace playback {

/// Plays an MP3 file while it downloads. A channel can only start and stop, so pausing, resuming and seeking replace
/// it. The controller releases the play by itself at the end of the sound and after a failure; it neither loops nor
/// acts on the pause list.
class ProgressiveAudioPlaybackController final : public PlaybackControllerBase {
public:
    double volume() const override;
    void setVolume(double volume) override;

    void destroy() override;
    void pause() override;
    void playSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS = 0) override;
    void switchToSupplierConnection(std::shared_ptr<SupplierConnection>, double = 0) override {}
    void resume() override;
    void seekTo(double offsetS) override;
    /// Sends nothing. The file goes on loading, and `resume` plays from where it was last paused.
    void stop() override;
    void switchSupplierConnection(std::shared_ptr<runtime::PlayOptions>) override {}

private:
    static constexpr runtime::Milliseconds DEFAULT_START_BUFFER_LENGTH = 5s;

    void onOpen();
    void onLoadProgress();
    void onLoadComplete();
    void onLoadError();
    double estimatedDurationS() const;
    bool announceDuration(double durationS);
    void startIfPending();

    void startChannel(double positionMs);
    void stopChannel();
    bool pauseChannel();
    void reportProgress();
    void onSoundComplete();

    std::shared_ptr<runtime::Sound> _sound;
    std::shared_ptr<runtime::SoundChannel> _channel;
    core::EventHandler _soundEvents;
    core::EventHandler _channelEvents;
    runtime::Timeout _progressTimer;

    std::shared_ptr<MediaData> _mediaData;
    std::shared_ptr<StreamMetaData> _metaData;
    double _volume = runtime::NaN;
    /// Where the first channel is to start, once enough has loaded.
    std::optional<double> _pendingStartMs;
    double _pausedAtMs = 0;
    bool _isBuffering = false;
    bool _isDurationGiven = false;
};

} // namespace playback
