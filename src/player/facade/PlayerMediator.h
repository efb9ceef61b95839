#pragma once

#include "player/context/ComponentMediator.h"
#include "player/context/IControllablePlayer.h"
#include "runtime/base/Time.h"
#include "runtime/display/Geometry.h"

namespace runtime {
class DisplayObject;
}

namespace playback {
class DorvakBaseMetaDataEvent;
}

namespace player {

class Announcer;
class ChromeCastEvent;
class ChromecastPlayer;
class ErrorRecovery;
class ExternalEvent;
class IVantorplayer;
class PlayerStateCalculator;
class PlaylistEvent;
class SeekRequestEvent;
class VolumeEvent;

/// The player's single point of control over playback, registered as `ApplicationContext::MEDIA_PLAYER`.
/// It turns host calls into loads and transport operations, holds every start to the guidance and
/// embedding rules, lays the picture out, and hands playback to a cast device and back.
///
/// The host may call back, destroy it or drop it inside any of its operations. After `destroy` it stays
/// registered, and its operations do nothing.
class PlayerMediator final : public ComponentMediator, public IControllablePlayer {
public:
    /// Outside full screen, a picture that misses the area's shape by less than this fills it and is trimmed.
    static constexpr double MAX_ALLOWABLE_SCALE_FACTOR = 1.05;
    /// The `playlistURL` of a playlist that was given as an object.
    static constexpr std::string_view PLAYLIST_IS_OBJECT = "PLAYLIST_IS_OBJECT";
    /// The error code for content that may not be shown on a foreign page.
    static constexpr std::int32_t NOT_EMBEDDABLE = 1040;

    /// `applicationURL` is the module's own; its scheme decides that of the media.
    PlayerMediator(std::shared_ptr<ApplicationContext> context, std::string_view applicationURL);
    ~PlayerMediator() override;

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(ApplicationContext::MEDIA_PLAYER); }
    /// Never shown: it mirrors the video rectangle, so that views can follow its moves and resizes.
    /// Never null, since they outlast a host's "destroy".
    std::shared_ptr<ObservableSprite> observableSprite() const override { return _videoBox; }

    /// The active player object and its picture. Both are null after `destroy`.
    std::shared_ptr<IVantorplayer> player() const { return _player; }
    std::shared_ptr<runtime::DisplayObject> displayObject() const;

    double floatVolume() const override;
    void setFloatVolume(double volume) override;
    bool mute() const override;
    void setMute(bool mute) override;
    std::shared_ptr<Options> options() const override { return _options; }

    void play(double startTime = runtime::NaN) override;
    /// Tells the host that the viewer asked, and plays from the options' start time.
    void playFromCta();
    void pause() override;
    /// Plays or pauses, in the playable states only.
    void toggle();
    void seekTo(double time) override;
    void snapToLive() override;
    void stop() override;

    void loadPlaylist(const std::string& url, const runtime::Value& options = nullptr) override;
    void loadPlaylistObject(const runtime::Value& playlist, const runtime::Value& options = nullptr) override;
    /// Empty before the first load.
    const std::string& playlistURL() const { return _playlistURL; }
    /// The {playlist, options} of the last object load.
    const runtime::Value& playlistObject() const { return _playlistObject; }
    bool autoplay() const { return _autoplay; }
    void setAutoplay(bool autoplay);

    /// Where the picture lies in an area of that size, in whole pixels. The video's own ratio, once it is
    /// known, replaces the given one unless that is forced.
    runtime::Rectangle getSize(
        double width, double height, double ratio = 16.0 / 9, bool forceUsePassedInRatio = false) const;

    /// Calls the action now, and again a second after that and after each error, until the state moves on
    /// or the time-out ends the recovery. A closure carries the action's arguments.
    void attemptActionAfterError(const runtime::Callback<>& action);
    /// For every later recovery too. One that is under way begins its wait anew.
    void setErrorRecoveryTimeout(runtime::Milliseconds timeout);

    /// Substitutes for the two player objects. The first becomes the active one, and the state starts afresh.
    void setMediaPlayer(std::shared_ptr<IVantorplayer> player);
    void setChromecastPlayer(std::shared_ptr<ChromecastPlayer> player);

protected:
    void onCreated() override;
    void bind() override;
    void onResize() override;
    void onExternalPropertiesChange() override;

private:
    using Record = std::shared_ptr<playback::PlaylistOptions>;

    /// By value, since a call on it may end in its replacement.
    std::shared_ptr<PlayerStateCalculator> calculator() const { return _calculator; }
    bool destroyed() const { return !_player; }
    bool isInState(std::string_view state) const;
    std::vector<std::pair<std::string_view, runtime::Listener>> busListeners();
    void makeCalculator();
    void releaseParts();

    void onHostCall(const ExternalEvent& call);
    void onVolumeRequest(const VolumeEvent& request);
    void onSeekRequest(const SeekRequestEvent& request);
    void onLoadingPlugins(bool loading);
    void onPlayerState();
    void onPlayerError(const std::shared_ptr<playback::QuelmError>& error);
    void onRecoveryTimeout();
    void onMediaInfo(const std::shared_ptr<MediaInfo>& info);
    void onWebcastData(const std::shared_ptr<WebcastData>& data);
    void onPauseTimes(const std::shared_ptr<runtime::List>& times);
    void onAutoPlay(bool autoplay);

    void onMetaData(const playback::DorvakBaseMetaDataEvent& metaData);
    runtime::Rectangle setMediaPlayerSize();
    void tellHostOfSize(const runtime::Rectangle& video);

    // Loads and the gates. Those that give a flag tell whether their caller should go on.
    void loadFromPayload(const runtime::Value& payload);
    void loadObject(const runtime::Value& payload);
    bool beginLoad();
    Record reusedRecord();
    void loadWithOptions(const std::string& url, const Record& record);
    bool prepPlaylistOptions(const std::string& url, playback::PlaylistOptions& record);
    bool updateStatsData(const runtime::Value& data);
    void onPlaylistLoaded(const PlaylistEvent& loaded);
    void onPlaylistEnded();
    void onStartRequested(runtime::Event& request);
    bool passesGates();
    bool breaksEmbedding(const Playlist* playlist) const;
    bool isLocked() const;
    bool needsPIN(const Playlist* playlist) const;
    void refuseEmbedding();

    // Casting.
    void onCastRequest(const ChromeCastEvent& request);
    void cast(const std::shared_ptr<PlaylistItemInfo>& item);
    void onCastInfo(const std::shared_ptr<ChromecastInfo>& info);
    void followCastState(std::string_view state);
    void startCasting();
    void stopCasting();
    void changePlayer(std::shared_ptr<IVantorplayer> next);
    bool resetCast();

    const std::shared_ptr<Announcer> _announcer;
    const std::string_view _protocol;

    std::shared_ptr<IVantorplayer> _localPlayer;
    std::shared_ptr<ChromecastPlayer> _castPlayer;
    /// The active one of the two.
    std::shared_ptr<IVantorplayer> _player;
    std::shared_ptr<PlayerStateCalculator> _calculator;
    std::shared_ptr<ErrorRecovery> _recovery;
    const std::shared_ptr<ObservableSprite> _videoBox;

    std::string _playlistURL;
    runtime::Value _playlistObject = nullptr;
    std::shared_ptr<Options> _options;
    bool _autoplay = false;

    /// Width over height, from the stream's metadata.
    double _videoRatio = runtime::NaN;
    bool _awaitingFirstMetaData = false;

    bool _casting = false;
    /// The device has played the item to its end.
    bool _castFinished = false;
    /// A load is ending the cast, so nothing is resumed.
    bool _forcedCastCancel = false;
};

} // namespace player
