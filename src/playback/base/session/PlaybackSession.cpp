/*
 * Opens a playlist, carries out the player's commands on it and reports the results. An open call
 * runs begin, and the loaded playlist arrives in onPlaylistLoaded, which makes the session ready
 * to play. From there play either requests items, resumes the component or connects again, while
 * the other commands go to the component in the slot. Work that calls out to listeners is cut into
 * steps, so that a destroyed session or an ended item drops the rest. Many steps capture locals by
 * reference and so must finish before run returns.
 */
#include "playback/base/session/PlaybackSession.h"

#include "playback/base/DorvakBaseEvents.h"
#include "playback/base/QueueUpController.h"
#include "playback/base/WyvelReporter.h"
#include "playback/base/session/ItemPreparation.h"
#include "playback/base/session/NetworkWatch.h"
#include "playback/connection/ConnectionProvider.h"
#include "playback/errors/DorvakBaseErrorLookup.h"
#include "playback/errors/ErrorCodes.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/mediation/MediationProvider.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/UUID.h"
#include "playback/playlist/PlaylistLoader.h"
#include "playback/playlist/PlaylistObject.h"
#include "playback/playlist/PlaylistProvider.h"

#include <cmath>

namespace playback {

namespace {

constexpr int BEST_QUALITY = 100;
constexpr double USUAL_CEILING_KBPS = 2000;
// The largest 32-bit integer, 2147483647, so that no real bitrate reaches it.
constexpr double NO_CEILING_KBPS = std::numeric_limits<std::int32_t>::max();

// A container or item that is not known yet counts as able; only a live item without rewind is
// refused.
bool canStartMidway(const std::shared_ptr<MediaContainer>& container)
{
    const auto item = container ? container->itemData : nullptr;
    return !item || !item->isLive || item->isLiveRewind;
}

template <class Record>
const Record& orEmpty(const std::shared_ptr<Record>& record)
{
    // One empty record per type, static so that the returned reference stays valid.
    static const Record EMPTY;
    return record ? *record : EMPTY;
}

} // namespace

// The playlist loader and the mediation provider are built from _options, so that member has to be
// declared before them. The options must not be null.
PlaybackSession::PlaybackSession(std::shared_ptr<PlayerCore> core, std::shared_ptr<PlaylistOptions> options)
    : _core(std::move(core))
    , _options(std::move(options))
    , _playlist(runtime::make<PlaylistProvider>(runtime::make<PlaylistLoader>(_options)))
    , _mediation(makeMediationProvider(*_options))
    , _connections(runtime::make<ConnectionProvider>())
    , _network(runtime::make<NetworkWatch>())
    , _itemInfo(std::make_shared<ItemInfo>())
{
}

void PlaybackSession::onCreated()
{
    auto& playlist = listenTo(_playlist);
    playlist.add(PlaylistProviderEvent::PLAYLIST_LOAD_COMPLETE, {this, &PlaybackSession::onPlaylistLoaded});
    playlist.add(InternalErrorEvent::ERROR, {this, &PlaybackSession::onPlaylistError});

    auto& mediation = listenTo(_mediation);
    mediation.add(MediationEvent::SUCCESS, {this, &PlaybackSession::onSuppliers});
    mediation.add(MediationEvent::TOBRIN_SUCCESS, {this, &PlaybackSession::onToken});
    mediation.add(MediationEvent::CAPTIONS_SUCCESS, {this, &PlaybackSession::onCaptions});
    mediation.add(MediationEvent::REAUTH_SUCCESS, {this, &PlaybackSession::onReAuthorised});
    mediation.add(InternalErrorEvent::ERROR, {this, &PlaybackSession::onMediationError});

    listenToConnectionProvider();
    listenToNetwork();
}

void PlaybackSession::openUrl(std::string_view url)
{
    // A listener may change the text that the caller's view looks at.
    const std::string address(url);
    _sessionSteps.run([&] { begin(); },
        [&] {
            // With an empty address the session still begins and reports itself, but no playlist
            // is requested.
            if (!address.empty())
                _playlist->loadPlaylist(address);
        });
}

void PlaybackSession::openDocument(const runtime::XmlNode& document)
{
    _sessionSteps.run([&] { begin(); }, [&] { _playlist->parsePlaylist(document); });
}

void PlaybackSession::openObject(const runtime::Value& object, int startItemIndex)
{
    // The playlist is already parsed, so its containers are put in place directly and
    // onPlaylistLoaded is called by hand with an event made for it. They must be in place by then,
    // because that method asks the provider for the first programme.
    const PlaylistObject playlist(object, *_options);
    _playlist->setMediaContainers(playlist.mediaContainers());
    _playlist->setCurrentPlaylist(playlist.dorvakPlaylist());
    _playlist->setCurrentMediaContainer(startItemIndex);
    _sessionSteps.run([&] { begin(); }, [&] { onPlaylistLoaded(PlaylistProviderEvent(playlist.dorvakPlaylist())); });
}

// The order of the tests matters. A cut-off stream is dealt with before the state is consulted,
// and a start time is stored before any route is chosen. A session without a started connection
// goes through media selection, an intact pause is resumed, and the rest connects again.
void PlaybackSession::play(double startTimeS)
{
    if (_network->isStreamCutOff())
        return onNetworkDownTimeout();
    if (!_states.canPlay())
        return;

    // NaN stands for no start time and leaves currentTime alone.
    if (!std::isnan(startTimeS) && canStartMidway(_playlist->currentMediaContainer()))
        _core->data.currentTime = startTimeS;

    if (!_playInitialised)
        return playFromScratch();
    // A loss of the network since the last play rules out resuming the paused stream, so it is
    // connected again.
    if (isIn(PlayerStates::PAUSE_STATE) && !_networkDownSinceLastPlay)
        return resume(startTimeS);
    playAgain();
}

void PlaybackSession::pause()
{
    if (!_states.canPause())
        return;
    _sessionSteps.run(
        [&] { command([](auto& component) { component.pause(); }); }, [&] { pageStats()->reportPauseRequested(); });
}

void PlaybackSession::seekTo(double timeS)
{
    if (!_states.canSeek())
        return;
    // The exchange stores the target and passes on the old position: a seek from 40 to 90 tells
    // the analytics 40, with currentTime already 90.
    command([&](auto& component) {
        // An MP3 seek is over before the call returns, and the analytics must hear of its start first.
        tellAnalytics(&WyvelReporter::seek, std::exchange(_core->data.currentTime, timeS));
        component.seekTo(timeS);
    });
}

void PlaybackSession::snapToLive()
{
    if (_states.canSnapToLive())
        command([](auto& component) { component.snapToLive(); });
}

void PlaybackSession::stop()
{
    if (!_states.canStop())
        return;
    // Read before the component is stopped, because its listeners may empty the slot.
    const bool isReported = _core->slot.component() && !_itemInfo->isLive;
    _itemSteps.run([&] { command([](auto& component) { component.stop(); }); },
        [&] {
            if (isReported)
                reportStop(true);
        },
        [&] { _core->busy.resetBusyStatus(); });
}

void PlaybackSession::setPlaybackQuality(int quality)
{
    // A quality of 100 lifts the ceiling, and 99 or less gives 2000 kbps. The options object is
    // changed in place, so later users of it see the new ceiling too.
    _options->bitrateCeiling = quality == BEST_QUALITY ? NO_CEILING_KBPS : USUAL_CEILING_KBPS;
    if (const auto component = _core->slot.component())
        component->setPlaylistOptions(_options);
}

void PlaybackSession::destroy()
{
    // Interrupted first, so that an operation further up the call stack does not go on with a
    // destroyed session. The subscriptions go next, which keeps events of the teardown from coming
    // back here.
    _sessionSteps.interrupt();
    _itemSteps.interrupt();
    _itemWanted = false;
    core::EventHandler::removeAllHandlers(_subscriptions);

    // Needs the playlist provider, which tells whether the item is a programme, so it comes before
    // the provider is destroyed.
    endViewing();
    releaseComponent();
    _playlist->destroy();
    _mediation->destroy();
    _network->destroy();
    _connections->destroy();
    runtime::release(_container);
    runtime::release(_queueUp);
}

void PlaybackSession::begin()
{
    _core->data.currentTime = _core->data.restartMediaTime = runtime::NaN;
    _sessionSteps.run([&] { _core->busy.resetBusyStatus(); }, [&] { _core->reporters->configure(*_options); },
        [&] {
            // An identifier supplied by the options is kept. A new one is made before the first
            // report, and newPlaylist later receives the same one.
            if (_options->sessionID.empty() || _options->sessionID == PlaylistOptions::UNSET_STATS_VALUE)
                _options->sessionID = UUID::create();
            pageStats()->reportMediaPlayerLoaded();
        },
        [&] { _core->busy.replaceBusyStatusReason(BusyStatusReasons::LOADING_PLAYLIST); });
}

void PlaybackSession::onPlaylistLoaded(const PlaylistProviderEvent& event)
{
    DorvakBasePlaylistEvent loaded(DorvakBasePlaylistEvent::PLAYLIST_LOADED, event.playlist());
    // A failed load is passed on at once, with the state and the busy reason left as they are.
    if (!event.success())
        return _core->announce(std::move(loaded));

    const auto programme = _playlist->firstProgrammeMediaContainer();
    if (programme)
        loaded.mediatorIdentifier = programme->mediatorIdentifer;
    // Set before the announcement, so that a listener to PLAYLIST_LOADED finds the session ready
    // and can call play.
    _states.setState(PlayerStates::READY_TO_PLAY_STATE);
    _sessionSteps.run(
        [&] { pageStats()->newPlaylist(programme, _playlist->groupId().value_or(""), _options->sessionID); },
        [&] { _core->busy.removeBusyStatusReason(BusyStatusReasons::LOADING_PLAYLIST); },
        [&] { _core->announce(std::move(loaded)); });
}

void PlaybackSession::onPlaylistError(const InternalErrorEvent& error)
{
    _sessionSteps.run([&] { _core->busy.removeBusyStatusReason(BusyStatusReasons::LOADING_PLAYLIST); },
        [&] {
            // Error 1002 leaves the session ready to play, another critical error makes it idle,
            // and one that is not critical leaves the state as it was. Listeners get a
            // PLAYLIST_LOADED without a playlist before they get the error itself.
            if (DorvakBaseErrorLookup::isCritical(error.code())) {
                const bool isLoadFault = error.code() == ErrorCodes::error_1002;
                _states.setState(isLoadFault ? PlayerStates::READY_TO_PLAY_STATE : PlayerStates::IDLE_STATE);
            }
            _core->announce(DorvakBasePlaylistEvent(DorvakBasePlaylistEvent::PLAYLIST_LOADED));
        },
        [&] { raiseError(error.code(), error.detail()); });
}

void PlaybackSession::playFromScratch()
{
    // Stops what is left of an earlier start, whose steps would otherwise act on the new item.
    _itemSteps.interrupt();
    _states.setState(PlayerStates::BUSY_STATE);
    _verdict.reset();
    runtime::release(_queueUp);
    requestItems();
}

// After a stop, or a pause that the stream has not survived.
void PlaybackSession::playAgain()
{
    _itemSteps.interrupt();
    // A pause that is being reconnected keeps its state and its currentTime.
    if (!isIn(PlayerStates::PAUSE_STATE)) {
        _states.setState(PlayerStates::BUSY_STATE);
        _core->data.currentTime = runtime::NaN;
    }
    startConnection(Component::New);
}

void PlaybackSession::resume(double restartTimeS)
{
    command([&](auto& component) {
        // Set before the component resumes, so that whatever reacts to the resumption finds the
        // new value.
        _core->data.restartMediaTime = restartTimeS;
        _sessionSteps.run([&] { component.resume(); }, [&] { pageStats()->reportResumeRequested(); });
    });
}

template <class Command>
void PlaybackSession::command(const Command& command)
{
    // The local pointer keeps the component alive through the command, even if a listener empties
    // the slot meanwhile. An empty slot raises error 2001.
    if (const auto component = _core->slot.component())
        command(*component);
    else
        raiseError(ErrorCodes::error_2001);
}

void PlaybackSession::reportStop(bool byCall)
{
    endViewing();
    _itemSteps.run([&] { pageStats()->reportMediaStopped(); },
        [&] {
            // The state changes before the announcement, so a listener may call play from it.
            // byCall travels as the event's data.
            _states.setState(PlayerStates::READY_TO_PLAY_STATE);
            announceMedia(DorvakBaseMediaEvent::MEDIA_STOPPED, byCall);
        });
}

void PlaybackSession::raiseError(std::int32_t code, std::string_view detail)
{
    // A copy, because the text is appended to it; appending to the looked-up record would let
    // details pile up from error to error.
    const auto error = DorvakBaseErrorLookup::getErrorByCode(code).clone();
    error->detail.append("\n\n").append(detail);
    // Only a critical error ends the viewing, and it does so before listeners hear of the error.
    if (DorvakBaseErrorLookup::isCritical(code))
        endViewing();
    _sessionSteps.run(
        [&] { pageStats()->reportFatalError(*error); }, [&] { _core->announce(DorvakBaseErrorEvent(error)); });
}

// The reference points into a vector, so the next call may invalidate it. Finish adding listeners
// for one source before turning to another.
core::EventHandler& PlaybackSession::listenTo(const std::shared_ptr<runtime::EventDispatcher>& source)
{
    return _subscriptions.emplace_back(source);
}

void PlaybackSession::announceMedia(std::string_view type, runtime::Value data) const
{
    _core->announce(DorvakBaseMediaEvent(type, std::move(data)));
}

std::shared_ptr<WyvelReporter> PlaybackSession::analytics() const
{
    return ItemKinds::isProgramme(_playlist->getCurrentMediaContainerKind()) ? _core->reporters->analytics() : nullptr;
}

void PlaybackSession::tellAnalytics(void (WyvelReporter::*call)(double), double value) const
{
    // Without a bridge, as for an item that is not a programme, the call is dropped.
    if (const auto bridge = analytics())
        (*bridge.*call)(value);
}

void PlaybackSession::endViewing() const
{
    tellAnalytics(&WyvelReporter::end, _core->data.currentTime);
}

// Each of these accessors builds on the one before, so a missing container yields empty records
// all the way down to the connection. The references point into records that _container holds and
// should not be kept across a call that may replace it.
const ItemData& PlaybackSession::item() const
{
    return orEmpty(orEmpty(_container).itemData);
}

const SupplierData& PlaybackSession::supplier() const
{
    return orEmpty(orEmpty(_container).currentSupplierData);
}

const SupplierConnection& PlaybackSession::connection() const
{
    return orEmpty(supplier().currentSupplierConnection);
}

} // namespace playback
