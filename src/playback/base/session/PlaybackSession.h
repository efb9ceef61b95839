#pragma once

#include "playback/base/PlayerStates.h"
#include "playback/base/session/PlayerCore.h"
#include "playback/base/session/StepRunner.h"

namespace runtime {
class XmlNode;
}

namespace playback {

class ConnectionProvider;
class ConnectionProviderEvent;
class InternalErrorEvent;
class MediaPlaybackComponentEvent;
class MediationEvent;
class MediationProvider;
class NetworkControllerEvent;
class NetworkWatch;
class PlaybackControllerEvent;
class PlaylistProvider;
class PlaylistProviderEvent;
class QueueUpController;
struct ItemData;
struct ItemInfo;
struct SupplierData;

/// The life of one playlist under one set of options. Its caller holds it for the length of each call, because a
/// listener may make the player let go of it.
///
/// Listeners can overtake an operation at two levels, and there is a `StepRunner` for each: `_sessionSteps` stop
/// when the session is destroyed, and `_itemSteps` also when the item ends or `play` starts it anew.
class PlaybackSession final : public runtime::Object {
public:
    PlaybackSession(std::shared_ptr<PlayerCore> core, std::shared_ptr<PlaylistOptions> options);

    const std::shared_ptr<PlaylistOptions>& options() const { return _options; }

    /// One of these three comes first, and once.
    void openUrl(std::string_view url);
    void openDocument(const runtime::XmlNode& document);
    void openObject(const runtime::Value& object, int startItemIndex);

    void play(double startTimeS);
    void pause();
    void seekTo(double timeS);
    void snapToLive();
    void stop();
    void setPlaybackQuality(int quality);

    /// In silence: the next session announces the end of this one's waiting.
    void destroy();

private:
    /// What the playlist comes to if nothing can be played after an item that was given up.
    struct Verdict {
        std::string_view state;
        std::int32_t code;
        std::string detail;
    };

    enum class Component { New, Kept };
    enum class StreamChoice { AsBefore, Afresh };

    // The playlist and the commands: PlaybackSession.cpp.
    void onCreated() override;
    void begin();
    void onPlaylistLoaded(const PlaylistProviderEvent& event);
    void onPlaylistError(const InternalErrorEvent& error);
    void playFromScratch();
    void playAgain();
    void resume(double restartTimeS);
    template <class Command>
    void command(const Command& command);
    void reportStop(bool byCall);
    void raiseError(std::int32_t code, std::string_view detail = "");

    // From item to item: PlaybackSessionItems.cpp.
    void requestItems();
    void requestCurrentItem();
    void queueUpNextItem();
    void onSuppliers(const MediationEvent& answer);
    void onToken(const MediationEvent& answer);
    void onCaptions(const MediationEvent& answer);
    void onMediationError(const InternalErrorEvent& error);
    void determineMedia();
    void chooseConnection(StreamChoice choice);
    void introduceToAnalytics() const;
    void startItem(Component component);
    void startConnection(Component component);
    void connect(Component component, const std::shared_ptr<SupplierConnection>& chosen);
    void renewComponent();
    void releaseComponent();
    void announceAttempt();
    void giveUpUnplayableItem();
    void giveUpItem(std::int32_t code, std::string_view detail, Verdict verdict);
    void endItem(bool success);
    void stepToQueuedItem();
    void stepToFreshItem(bool success);
    void finishPlaylist(bool success);
    void announcePlaylistComplete();

    // What the component reports: PlaybackSessionEvents.cpp.
    void listenToComponent();
    void passOn(std::string_view componentType, std::string_view mediaEventType);
    void onConnectAttempt();
    void onMediaStarted();
    void fillItemInfo();
    void onPaused();
    void onResumed();
    void onStopped();
    void onMediaComplete();
    void onSeek(const PlaybackControllerEvent& event);
    void onSeekComplete();
    void onSeekFailed();
    void endSeek(std::string_view outcome);
    void onBufferEmpty();
    void onBufferFull();
    void tellAnalyticsIfPlaying() const;
    void onVolumeChange();
    void onMetaData(const PlaybackControllerEvent& event);
    void updateMetaData(const std::shared_ptr<StreamMetaData>& metaData);
    void onProgress(const PlaybackControllerEvent& event);
    void onDownloadComplete();
    void onInfo(const PlaybackControllerEvent& event);

    // Suppliers, bitrates and the network: PlaybackSessionRecovery.cpp.
    void listenToConnectionProvider();
    void listenToNetwork();
    void onConnectSuccess(const PlaybackControllerEvent& event);
    void onComponentError(const InternalErrorEvent& error);
    void recoverFrom(std::int32_t code);
    void onLeftRewindWindow();
    void failOver();
    void failOverAfresh();
    void onFailOverTry();
    void onAllConnectionsFailed();
    void onReAuthorised(const MediationEvent& answer);
    void onProposal(const NetworkControllerEvent& proposal);
    void onSwitchTry(const ConnectionProviderEvent& offer);
    void onSwitchComplete(const PlaybackControllerEvent& event);
    void onSwitchFailed();
    void onPortalBitrateIndex(const MediaPlaybackComponentEvent& cap);
    void onNetworkLoss();
    void onNetworkUp();
    void carryOnAfterLoss();
    void onNetworkDownTimeout();
    void onNetworkWatchGaveUp();

    /// The subscriptions end with the session.
    core::EventHandler& listenTo(const std::shared_ptr<runtime::EventDispatcher>& source);
    bool isIn(std::string_view state) const { return _states.currentState() == state; }
    void announceMedia(std::string_view type, runtime::Value data = nullptr) const;
    std::shared_ptr<IPageStatsProvider> pageStats() const { return _core->reporters->pageStats(); }
    /// Null too while the current item is not a programme.
    std::shared_ptr<WyvelReporter> analytics() const;
    void tellAnalytics(void (WyvelReporter::*call)(double), double value) const;
    /// Audience measurement goes on counting until it hears of an end, however playback ceased. It ignores a second.
    void endViewing() const;
    /// These are about `_container`, and give an empty record for what it lacks.
    const ItemData& item() const;
    const SupplierData& supplier() const;
    const SupplierConnection& connection() const;

    const std::shared_ptr<PlayerCore> _core;
    const std::shared_ptr<PlaylistOptions> _options;
    const std::shared_ptr<PlaylistProvider> _playlist;
    const std::shared_ptr<MediationProvider> _mediation;
    const std::shared_ptr<ConnectionProvider> _connections;
    const std::shared_ptr<NetworkWatch> _network;
    const std::shared_ptr<ItemInfo> _itemInfo;
    std::vector<core::EventHandler> _subscriptions;
    core::EventHandler _componentEvents;

    StepRunner _sessionSteps;
    StepRunner _itemSteps;
    PlayerStates _states;

    /// The item that is being started or played.
    std::shared_ptr<MediaContainer> _container;
    std::shared_ptr<QueueUpController> _queueUp;
    /// Whether the item's connection has been started, so that `play` needs no media selection.
    bool _playInitialised = false;
    bool _itemWanted = false;
    bool _requestingItems = false;
    std::optional<Verdict> _verdict;

    /// False while the network is down, when no supplier would do better.
    bool _tryFailOver = true;
    bool _networkTimedOut = false;
    bool _networkDownSinceLastPlay = false;
};

} // namespace playback
