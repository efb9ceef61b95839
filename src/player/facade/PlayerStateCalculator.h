#pragma once

#include "core/EventHandler.h"
#include "playback/base/DorvakBaseEvents.h"
#include "player/context/PlayerStateConstants.h"
#include "player/facade/PlaylistRecords.h"
#include "runtime/base/Timeout.h"

#include <list>

namespace player {

class Announcer;
class IVantorplayer;
class TimeHelper;
struct PlaylistItemInfo;

/// Decides what the player is doing. It turns the events of the active player object into the player state, the shared
/// records and most host events, and carries out transport requests, holding some back while the player waits.
///
/// Its own listeners hear the player object's metadata event, both types of `PlaylistEvent`, and `START_REQUESTED`.
/// Callers keep it alive. A function that gives a flag tells, like the `Announcer`, whether its caller should go on.
class PlayerStateCalculator final : public runtime::EventDispatcher {
public:
    /// Playback is about to be started or resumed, by whichever request. Preventing the default refuses it.
    static constexpr std::string_view START_REQUESTED = "PlayerStateCalculator.startRequested";

    enum class AfterWaiting { Nothing, Play, Pause, SetReady, Stop };

    explicit PlayerStateCalculator(std::shared_ptr<Announcer> announcer);

    void destroy();

    TimeHelper& timeHelper() const { return *_timeHelper; }

    /// One of `PlayerStateConstants`.
    const std::string& playerState() const { return _playerState; }
    bool setPlayerState(std::string_view state);

    /// Moves the listeners and the pause times to it.
    void setMediaPlayer(std::shared_ptr<IVantorplayer> player);
    /// Pauses the player object, and ignores its events until the state moves on or the player object changes.
    void blockForCast();
    /// Follows the player object's events again.
    void addEventListeners();

    /// A playlist has been requested. The URL is empty for one that is given as an object.
    bool setPlayOptions(const std::string& loadingUrl);
    /// From the request until the playlist has been stored: the stored one, if any, is its predecessor.
    bool awaitsPlaylist() const { return _loadCheck == LoadCheck::Requested || _loadCheck == LoadCheck::Withheld; }
    void setOverrideHoldingImage(std::string url) { _overrides.holdingImage = std::move(url); }
    void setForceGuidance(std::string warning) { _overrides.guidance = std::move(warning); }
    /// While it is set, a loaded playlist is withheld.
    bool loadingPlugins() const { return _loadingPlugins; }
    void setLoadingPlugins(bool loading);
    /// The list is shared, sorted in place, and loses each time that is reached. Null means none.
    void setPauseTimes(std::shared_ptr<runtime::List> times);

    /// Does nothing for the item that is current already, unless a playlist has loaded since.
    bool itemChange(const std::shared_ptr<PlaylistItemInfo>& item, bool resetMediaData = false);

    /// The time is the stream's own, or NaN.
    void playAndSet(double time);
    void pause();
    void stop();
    void toggle();
    void seekTo(double displayTime);
    void setActionAfterWaiting(AfterWaiting action) { _actionAfterWaiting = action; }
    /// Leaves the player object paused at that time of its stream.
    void pauseAtPosition(double time);
    /// As if the item and the playlist had ended.
    void treatAsStopped();

    bool reportError(const std::shared_ptr<playback::QuelmError>& error);

protected:
    void onCreated() override;

private:
    enum class LoadCheck { None, Requested, Withheld, Complete };
    /// Why the player object is about to report a pause, which it may do on a later turn. The host is not told of the
    /// one at time 0, and the one after a webcast's rewind leaves the player ready.
    enum class ExpectedPause { None, AtZero, IntoReady };

    static constexpr auto STOPPED_DELAY = 500ms;
    static constexpr auto LIVE_STALL_DELAY = 10s;
    /// A host that gave the playlist as an object hears of it only after its call has returned.
    static constexpr auto PLAYLIST_LOADED_DELAY = 5ms;

    /// By value, since a call on it may end this object's own reference.
    std::shared_ptr<IVantorplayer> mediaPlayer() const { return _mediaPlayer; }
    bool isLoadingState() const;
    bool itemIsLive() const;

    bool forgetPlaylist();
    void onPlaylistLoaded(const playback::DorvakBasePlaylistEvent& loaded);
    void publishPlaylist(const std::shared_ptr<playback::Playlist>& source);
    void tellHostOfPlaylist(const std::shared_ptr<Playlist>& playlist);
    void onCurrentItemInfo(const playback::DorvakBasePlaylistItemEvent& info);
    bool startItemClock(double time);
    double startPosition(const runtime::Value& started) const;
    bool reportPosition(double time, double duration);

    bool mayStart();
    bool resolveActionAfterWaiting();
    void webcastStop();

    void onMediaStarted(const playback::DorvakBaseMediaEvent& started);
    void onMediaResumed();
    void onMediaPaused();
    void onMediaStopped(const playback::DorvakBaseMediaEvent& stopped);
    bool onMediaComplete();
    void onPlaylistComplete();
    bool enterStopped();
    void onStoppedDelayElapsed();
    void onSeekStarted();
    void onSeekComplete();
    void onBufferingStarted();
    bool onBufferingComplete();
    void onProgress(const playback::DorvakBaseProgressEvent& progress);
    void checkPauseTimes();
    void onMetaData(playback::DorvakBaseMetaDataEvent& metaData);
    bool onAttemptingPlay(const playback::DorvakBaseMetaDataEvent& metaData);
    void onError(const playback::DorvakBaseErrorEvent& error);
    void onVolumeChange();
    void onMediaInfo(playback::DorvakBaseMediaEvent& info);
    void onLiveStall();
    void onLiveResume();
    void onLiveStallElapsed();

    const std::shared_ptr<Announcer> _announcer;
    std::shared_ptr<TimeHelper> _timeHelper;
    std::shared_ptr<IVantorplayer> _mediaPlayer;
    core::EventHandler _playerEvents;
    std::string _playerState{PlayerStateConstants::UNINITIALISED};

    LoadCheck _loadCheck = LoadCheck::None;
    PlaylistRecords::Overrides _overrides;
    bool _loadingPlugins = false;
    /// What waits for the plug-ins. The announcement of a failed load holds null.
    std::optional<std::shared_ptr<playback::Playlist>> _deferredPlaylist;
    std::shared_ptr<PlaylistItemInfo> _item;
    bool _forceItemChange = false;

    AfterWaiting _actionAfterWaiting = AfterWaiting::Nothing;
    bool _playing = false;
    /// From a play request until the media starts or resumes.
    bool _startingToPlay = false;
    ExpectedPause _expectedPause = ExpectedPause::None;
    bool _playedPastAccurateEnd = false;
    std::shared_ptr<runtime::List> _pauseTimes = std::make_shared<runtime::List>();
    /// The time of the last play request, until there is progress.
    double _seekingTime = runtime::NaN;
    /// A position to which the player object could not seek, since it had not started. The next start takes it.
    double _heldPosition = runtime::NaN;
    double _bufferingStartTime = runtime::NaN;

    runtime::Timeout _stoppedDelay;
    runtime::Timeout _liveStallWait;
    std::list<runtime::Timeout> _playlistNotices;
};

} // namespace player
