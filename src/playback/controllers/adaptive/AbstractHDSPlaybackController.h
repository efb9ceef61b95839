#pragma once

#include "core/EventHandler.h"
#include "playback/controllers/PlaybackControllerBase.h"
#include "playback/controllers/adaptive/HDSMediaData.h"
#include "playback/controllers/adaptive/StreamClock.h"
#include "runtime/base/Timeout.h"

#include <deque>

namespace runtime {
class AdaptivePlayer;
class AdaptiveStream;
class MediaElement;
class MediaErrorEvent;
class QualityEvent;
class StatusEvent;
} // namespace runtime

namespace playback {

/// Plays one adaptive HTTP connection, once: after `stop`, `destroy` or a failure it takes no other. Beside the events
/// of every controller it sends `HDSPlaybackControllerEvent`, and a play begins like this:
///
///     CONNECT_ATTEMPT ... MEDIA_ITEMS_POPULATED, MEDIA_ELEMENT_READY, CONNECT_SUCCESS ... META_DATA, MEDIA_STARTED
///
/// From an offset, MEDIA_STARTED waits until the start seek is over or given up, and nothing tells a position before
/// it.
class AbstractHDSPlaybackController : public PlaybackControllerBase {
public:
    void setLoop(bool loop) override;
    std::string throttlingState() const override { return _throttlingState; }
    void setThrottlingState(std::string_view state) override { _throttlingState = state; }
    double volume() const override;
    void setVolume(double volume) override;

    void destroy() override;
    void pause() override;
    /// An offset beyond the window is read as an instant, in seconds since 1970.
    void playSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS = 0) override;
    /// Always a failure: the owner replaces the controller instead.
    void switchToSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS = 0) override;
    void resume() override;
    void seekTo(double offsetS) override;
    void stop() override;
    /// Does nothing: the player switches by itself.
    void switchSupplierConnection(std::shared_ptr<runtime::PlayOptions>) override {}

    /// The owner's answer to MEDIA_ELEMENT_READY, once it has chosen the first rung.
    void startStream();
    /// Does nothing before MEDIA_ITEMS_POPULATED, or without it.
    void setMaxAllowedBitrateIndex(int index);

protected:
    /// In seconds. A large buffer rides out more, but a switch takes that long to be seen.
    static constexpr double SMALL_BUFFER = 4;
    static constexpr double LARGE_BUFFER = 20;

    /// No seek goes below `minSeekTimeS`.
    AbstractHDSPlaybackController(std::string_view currentSupplier, bool enableBitrateSwitching, double minSeekTimeS);

    /// Whether the start seek waits for a time code, by which an instant can be found in the window.
    virtual bool startSeekAwaitsTimeCode() const = 0;
    virtual void onPlayStatePaused();
    virtual void onPlayStatePlaying();
    virtual void setSeekStarted();
    virtual void setSeekComplete();
    virtual void populateDataFromMediaElement();
    virtual void populateMediaData();
    virtual void onStable();

    /// Null once the controller is torn down, which any event may bring about.
    runtime::AdaptivePlayer* mediaPlayer() const { return _mediaPlayer.get(); }
    const runtime::MediaElement& mediaElement() const { return *_mediaElement; }
    HDSMediaData& mediaData() const { return *_mediaData; }
    bool hasNewTimeCode() const { return _clock.hasNewTimeCode(); }
    bool pendingSeekAfterPlay() const { return _pendingSeekAfterPlay; }
    bool isABRStable() const { return _isABRStable; }
    bool canSeekTo(double offsetS) const;
    bool isSeekInProgress() const;

    /// The first is the target that listeners are told, and the second where the player really goes.
    void beginSeek(double shownTargetS, double targetS);
    void startProgressTimer();
    void stopProgressTimer() { _progressTimer.cancel(); }
    /// Tears the controller down first, unlike a warning.
    void dispatchErrorEvent(std::int32_t code);

private:
    static constexpr auto PLAY_TIMEOUT = 35000ms;
    static constexpr auto TIME_CODE_TIMEOUT = 4000ms;
    static constexpr auto INFO_INTERVAL = 2000ms;
    /// So long without a switch or an interruption, and the bitrate has settled.
    static constexpr auto SWITCH_STABILISATION_TIMER = 20000ms;
    static constexpr auto CRITICAL_BANDWIDTH_ERROR_DELAY = 3000ms;
    static constexpr std::size_t FRAGMENTS_TO_MONITOR = 3;
    static constexpr double SPARE_TIME_LOW_BANDWIDTH_TRIGGER = 0;
    /// The earliest place in the window at which a play from an instant starts.
    static constexpr double EARLIEST_START_S = 20;

    // The start of a play, and what the player tells.
    void configurePlayer();
    void listenToPlayer();
    void onStateChange();
    void onReady();
    void setNetClientHandlers();
    void onPlaying();
    bool startMedia();
    void onPlayStateChange();
    void onPlayStateStopped();
    void onBufferingChange();
    bool endBuffering();
    void onComplete();
    void onMediaError(const runtime::MediaErrorEvent& failure);
    void onNetStatus(const runtime::StatusEvent& status);
    void onMetaData(const runtime::Value& info);
    void describeCurrentRung(StreamMetaData& metaData) const;
    void onProgressTimer();
    void updateInfo();
    void clearTimersAndListeners();

    // Seeking.
    void onSeekingChange();
    void onTimeCode(const runtime::Value& message);
    void scheduleStartSeek();
    void tryStartSeek();
    void settleStartSeek();
    void giveUpStartSeek();
    double positionOfInstant(double epochS) const;

    // Bitrate and bandwidth.
    void onSwitchingChange();
    void onSwitchBegun();
    void onSwitchEnded();
    void setUnstable(double bufferTimeS);
    void awaitStability();
    void setStable();
    void onQOS(const runtime::QualityEvent& update);
    void onBuffering();
    bool isBandwidthTooLow() const;
    void checkCriticalBandwidth();

    const std::string _currentSupplier;
    const bool _enableBitrateSwitching;
    const double _minSeekTime;
    std::string _throttlingState;

    std::shared_ptr<runtime::AdaptivePlayer> _mediaPlayer;
    std::shared_ptr<runtime::MediaElement> _mediaElement;
    std::shared_ptr<SupplierConnection> _supplierConnection;
    core::EventHandler _playerEvents;
    core::EventHandler _streamEvents;

    bool _waitingForConnection = false;
    bool _mediaStarted = false;
    /// BUFFER_EMPTY has been sent, and BUFFER_FULL not yet.
    bool _isBuffering = false;
    /// A fragment is lost, so the stop that follows is no ordinary one.
    bool _waitingForStopped = false;

    double _playbackOffset = 0;
    bool _pendingSeekAfterPlay = false;
    /// NaN unless a seek is in progress.
    double _currentSeekOffset = runtime::NaN;
    /// The player has finished seeking, and the listeners have not been told yet.
    bool _isSeekFinished = false;

    bool _isABRStable = false;
    /// How much faster than it plays each of the last fragments came, in seconds.
    std::deque<double> _fragmentStats;
    bool _canDispatchFragmentWarning = true;

    StreamClock _clock;
    std::shared_ptr<StreamMetaData> _streamMetaData;
    const std::shared_ptr<HDSMediaData> _mediaData = std::make_shared<HDSMediaData>();
    double _averageBufferLength = 0;
    int _numInfoEvents = 0;

    runtime::Timeout _playTimeout;
    runtime::Timeout _timeCodeTimeout;
    runtime::Timeout _progressTimer;
    runtime::Timeout _infoTimer;
    runtime::Timeout _stabilisation;
    runtime::Timeout _criticalCheck;
};

} // namespace playback
