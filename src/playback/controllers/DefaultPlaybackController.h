#pragma once

#include "core/EventHandler.h"
#include "playback/controllers/PlaybackControllerBase.h"
#include "playback/controllers/stream/EndOfMedia.h"
#include "playback/controllers/stream/StreamSwitcher.h"

namespace runtime {
class StatusEvent;
}

namespace playback {

class NetConnectionEvent;

/// What a content delivery network asks of its clients.
struct CdnRules {
    /// The address of the server carries the authorisation.
    bool isConnectionAuthorisedByDefault = false;
    /// The stream name carries it.
    bool isStreamAuthorisedByDefault = false;
    /// A live stream is subscribed to before a switch to it.
    bool doesRequireFCSubscribeAttemptForLive = false;
};

/// Plays an RTMP stream, on demand or live, or a progressive file, and turns what the stream says into controller
/// events and error codes. It never ends a play because of an error: that is for its owner to decide.
///
/// DefaultPlaybackController.cpp holds what the owner asks for, DefaultPlaybackControllerStatus.cpp what the stream
/// says.
class DefaultPlaybackController : public PlaybackControllerBase {
public:
    explicit DefaultPlaybackController(CdnRules rules = {});

    double volume() const override;
    void setVolume(double volume) override;

    void destroy() override;
    void pause() override;
    void playSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS = 0) override;
    /// Without a stream it is the same as `playSupplierConnection`.
    void switchToSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS = 0) override;
    void resume() override;
    void seekTo(double offsetS) override;
    void stop() override;
    void switchSupplierConnection(std::shared_ptr<runtime::PlayOptions> options) override;

private:
    /// Shorter than the race, which goes on: an owner that waits may still get its stream.
    static constexpr auto CONNECTION_TIMEOUT = 10000ms;
    /// From the request to play until the buffer first fills.
    static constexpr auto PLAY_TIMEOUT = 20000ms;

    /// Buffer times, in seconds. The live ones also apply to any stream that has run dry.
    static constexpr double DEFAULT_START_BUFFER_LENGTH = 0.1;
    static constexpr double DEFAULT_PLAYBACK_BUFFER_LENGTH = 2;
    static constexpr double DEFAULT_AUTO_RESUME_BUFFER_LENGTH = 8;
    static constexpr double LIVE_PLAYBACK_BUFFER_LENGTH = 8;
    static constexpr double LIVE_AUDIO_PLAYBACK_BUFFER_LENGTH = 4;

    /// `Notified` is a seek that may end without a full buffer, as that of a paused stream or a file does.
    enum class Seek { None, UnderWay, Notified };

    void takeOver(std::shared_ptr<SupplierConnection> connection, double offsetS);
    void onConnectionAttempt();
    void onConnectionSuccess();
    void onConnectionFailure();
    void onFCSubscribe(const NetConnectionEvent& reply);
    void startStream();

    bool isAvailable(std::int32_t errorWhenLive);
    void prepareSeek();
    void seekStream(double offsetS);
    bool endSeek(std::string_view outcome);
    /// A recorded stream starts at its beginning, and is sent to the offset once the server can seek in it.
    bool isResumePending() const { return !_isLive && _offsetS > 0; }
    void seekToOffset();
    void failSwitch();

    void setBufferTime(double onDemandS);
    double liveBufferLength() const;
    void startProgress();
    void stopTimers();
    bool reportProgress();

    void onAllCallBacks(const runtime::List& nameAndArguments);
    void onMetaData(const runtime::Value& info);
    void onPlayStatus(const runtime::Value& info);

    void onStatus(const runtime::StatusEvent& event);
    void onPlayStart();
    void onPlayStop();
    void onBufferEmpty();
    void onBufferFlush();
    void onBufferFull();
    void onPauseNotify();
    void onUnpauseNotify();
    void onSeekNotify();
    void onSeekComplete();
    void onSeekFailed();
    void onSeekInvalidTime();
    void onTransition();
    void onConnectionClosed();
    template <std::int32_t code>
    void onFailure();
    template <std::int32_t code>
    void onStreamFailure();

    void startMedia();
    bool complete();

    const CdnRules _rules;
    std::shared_ptr<SupplierConnection> _supplierConnection;
    std::shared_ptr<INetConnection> _connection;
    std::shared_ptr<DorvakNetStream> _stream;
    core::EventHandler _connectionEvents;
    core::EventHandler _serverEvents;
    core::EventHandler _streamEvents;

    StreamSwitcher _switcher;
    EndHandshake _endHandshake;
    const std::shared_ptr<EndCheck> _endCheck = runtime::make<EndCheck>();
    runtime::Timeout _connectionTimer;
    runtime::Timeout _playTimer;
    runtime::Timeout _progressTimer;

    std::shared_ptr<MediaData> _mediaData;
    /// Added to the stream's time. A recorded stream has none once it has started.
    double _offsetS = 0;
    double _currentDurationS = -1;
    Seek _seek = Seek::None;
    bool _isLive = false;
    bool _isProgressive = false;
    bool _mediaStarted = false;
    bool _paused = false;
    /// Stopped or complete, so that a Play.Stop is no sign of the end.
    bool _hasEnded = false;
    bool _bytesLoadedCompleteDispatched = false;

    /// These carry over to later plays.
    bool _hadMetaData = false;
    bool _pauseOnBufferFull = false;
};

class AkamaiPlaybackController final : public DefaultPlaybackController {
public:
    AkamaiPlaybackController()
        : DefaultPlaybackController({.isConnectionAuthorisedByDefault = true, .isStreamAuthorisedByDefault = true})
    {
    }
};

class Level3PlaybackController final : public DefaultPlaybackController {
public:
    Level3PlaybackController()
        : DefaultPlaybackController({.isConnectionAuthorisedByDefault = true})
    {
    }
};

class LimelightPlaybackController final : public DefaultPlaybackController {
public:
    LimelightPlaybackController()
        : DefaultPlaybackController(
              {.isConnectionAuthorisedByDefault = true, .doesRequireFCSubscribeAttemptForLive = true})
    {
    }
};

} // namespace playback
