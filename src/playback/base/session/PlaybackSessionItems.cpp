/*
 * Takes the session through its playlist, from requesting an item through mediation, validation
 * and the choice of a connection to starting the component and ending the item. endItem is where
 * played, skipped and failed items meet, and it either steps to an item mediated in advance or
 * returns to requestItems. `_container` is the current item throughout, and `_queueUp` prepares
 * the one after it. Failures leave a verdict that is acted on only when the playlist is finished.
 * Many steps can end the item while they run, so they go through `_itemSteps`, which endItem
 * interrupts.
 */
#include "playback/base/DorvakBaseEvents.h"
#include "playback/base/QueueUpController.h"
#include "playback/base/WyvelReporter.h"
#include "playback/base/session/ItemPreparation.h"
#include "playback/base/session/PlaybackSession.h"
#include "playback/connection/ConnectionProvider.h"
#include "playback/errors/ErrorCodes.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/mediation/MediationProvider.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/MediaContainerUtils.h"
#include "playback/model/MediaFormats.h"
#include "playback/model/PlaylistOptions.h"
#include "playback/playlist/PlaylistProvider.h"
#include "runtime/base/ScopeExit.h"

namespace playback {

namespace {

/// A position up to this one is not worth a seek.
constexpr double NEAR_THE_START_S = 1;

// Either sign is enough: the kind of the current supplier or the kind of the item. A container
// that lacks one of them is judged by the other, and one that lacks both is not audio.
bool isAudio(const MediaContainer& container)
{
    const auto& supplier = container.currentSupplierData;
    return (supplier && supplier->kind == MediaTypes::AUDIO)
        || (container.itemData && ItemKinds::isAudio(container.itemData->kind));
}

// Null when no supplier is current, which doesMPCrequireDestruction treats as a reason for a new
// component.
std::shared_ptr<SupplierConnection> currentConnection(const MediaContainer& container)
{
    return container.currentSupplierData ? container.currentSupplierData->currentSupplierConnection : nullptr;
}

/// Whether the playback component of one item is unfit for the next.
bool doesMPCrequireDestruction(const MediaContainer& previous, const MediaContainer& next)
{
    const auto from = currentConnection(previous);
    const auto to = currentConnection(next);
    // The MP3 controller cannot move to another connection, and no other can take an MP3 over.
    if (!from || !to || isAudio(previous) || isAudio(next))
        return true;
    // Two RTMP connections still need a new component, although their formats match.
    if (from->transferFormat != to->transferFormat || to->transferFormat == TransferFormat::RTMP)
        return true;
    // Within HDS, a change between live and recorded also needs a new component. Two recorded HDS
    // items can share one.
    return to->isHDS() && from->isLive != to->isLive;
}

} // namespace

// An item can end inside its own request, and so ask for the next one. That request is left to the loop which is
// already running, so the stack stays flat however many items are stepped over.
void PlaybackSession::requestItems()
{
    // Set before the check below, so that a nested call leaves its wish behind when it returns.
    // The loop clears the wish before each request, and so one made during that request brings
    // another round.
    _itemWanted = true;
    if (std::exchange(_requestingItems, true))
        return;

    // Clears the flag on every way out of the loop. If it stayed set, later calls would return
    // without requesting anything.
    const runtime::ScopeExit done([this] { _requestingItems = false; });
    while (std::exchange(_itemWanted, false))
        _itemSteps.run([&] { pageStats()->reportPlayAttempted(); }, [&] { requestCurrentItem(); });
}

void PlaybackSession::requestCurrentItem()
{
    _container = _playlist->currentMediaContainer();
    // An advert is not played but ended at once as a success, which moves the playlist on and asks
    // for the following item.
    if (item().kind == ItemKinds::ADVERT)
        return endItem(true);

    // Reset only after the advert check, so that an advert leaves the verdict of an earlier item
    // in place.
    _verdict.reset();
    queueUpNextItem();
    if (!MediaContainerUtils::doesRequireMediation(_container))
        return determineMedia();

    // The reason is taken back by onSuppliers or onToken. After an error that gives up the item,
    // stepToFreshItem resets the whole busy status instead.
    _itemSteps.run([&] { _core->busy.addBusyStatusReason(BusyStatusReasons::MEDIATIING); },
        [&] { _mediation->requestMediation(MediaContainerUtils::createMediationProviderRequestData(*_container)); });
}

// Only creates the controller. Its mediation starts in onSuppliers, after the current item has had
// its turn. An item that needs no mediation, or an advert, is not queued and takes the ordinary
// path through requestItems.
void PlaybackSession::queueUpNextItem()
{
    const auto next = _playlist->nextMediaContainer();
    if (!MediaContainerUtils::doesRequireMediation(next) || next->itemData->kind == ItemKinds::ADVERT)
        return;
    _queueUp = runtime::make<QueueUpController>(
        next, _options, MediaContainerUtils::createMediationProviderRequestData(*next));
}

void PlaybackSession::onSuppliers(const MediationEvent& answer)
{
    _itemSteps.run([&] { _core->busy.removeBusyStatusReason(BusyStatusReasons::MEDIATIING); },
        [&] {
            takeSuppliers(*_container, answer.suppliers());
            determineMedia();
        },
        [&] {
            // determineMedia may have given up the item and released the controller, or there was
            // nothing to queue.
            if (_queueUp)
                _queueUp->mediate();
        });
}

void PlaybackSession::onToken(const MediationEvent& answer)
{
    _itemSteps.run([&] { _core->busy.removeBusyStatusReason(BusyStatusReasons::MEDIATIING); },
        [&] {
            // The token must be on the connection before determineMedia goes on to start it.
            if (const auto first = MediaContainerUtils::getFirstSupplierConnection(_container))
                first->authString = answer.text();
            determineMedia();
        });
}

void PlaybackSession::onCaptions(const MediationEvent& answer)
{
    // Kept on the container, from which fillItemInfo copies it when the media starts.
    _container->captionsURL = answer.text();
}

void PlaybackSession::onMediationError(const InternalErrorEvent& error)
{
    // A failed renewal leaves the stream playing.
    if (error.code() == ErrorCodes::error_1029 || error.code() == ErrorCodes::error_1030)
        return raiseError(error.code(), error.detail());
    // The mediation code is raised at once. If the playlist then finishes, error_1024 follows with
    // that code as its detail text.
    giveUpItem(error.code(), error.detail(),
        {PlayerStates::READY_TO_PLAY_STATE, ErrorCodes::error_1024, std::to_string(error.code())});
}

// The common way on for an item that needs no mediation, one that has its suppliers and one that
// has its token. Validation comes before the choice because it reorders the suppliers.
void PlaybackSession::determineMedia()
{
    if (!validateMedia(_container, _core->slot.mediaController(), _options))
        return giveUpUnplayableItem();
    chooseConnection(StreamChoice::AsBefore);
    startItem(Component::New);
}

// Called for its effect on the provider, so the result is dropped, and startConnection asks again
// for the connection to play. Setting the container first also lets failOver recognise that the
// provider holds the current item.
void PlaybackSession::chooseConnection(StreamChoice choice)
{
    _connections->setFilteredMediaContainer(_container);
    _connections->requestSupplierConnection(
        _core->data.playableBitrate, _options->startingQuality, choice == StreamChoice::Afresh);
}

void PlaybackSession::introduceToAnalytics() const
{
    const auto bridge = analytics();
    if (!bridge)
        return;
    // The viewing of the previous item is closed before the new one is set. A fail-over goes
    // straight to startConnection and so remains part of the same viewing.
    if (bridge->currentMedia())
        endViewing();
    bridge->setMediaItem(*_container);
}

void PlaybackSession::startItem(Component component)
{
    // An MP3 reports before its start returns, and that must not be counted for the programme before it.
    introduceToAnalytics();
    _itemSteps.run([&] { startConnection(component); },
        [&] {
            // Skipped when the item already ended inside startConnection, as endItem has then
            // cleared the flag and interrupted these steps.
            _playInitialised = true;
            _connections->setTimer();
            announceAttempt();
        });
}

// Shared by a new item and a fail-over. It lifts the block that onNetworkLoss puts on fail-overs.
void PlaybackSession::startConnection(Component component)
{
    _networkDownSinceLastPlay = false;
    _tryFailOver = true;

    // Declared outside the steps because the second fills it and the third reads it.
    std::shared_ptr<SupplierConnection> chosen;
    _itemSteps.run([&] { _core->busy.replaceBusyStatusReason(BusyStatusReasons::PLAYBACK_INITIALISING); },
        [&] {
            chosen = _connections->requestSupplierConnection(_core->data.playableBitrate, _options->startingQuality);
            if (component == Component::New)
                renewComponent();
            else
                onConnectAttempt();
        },
        [&] { connect(component, chosen); });
}

void PlaybackSession::connect(Component component, const std::shared_ptr<SupplierConnection>& chosen)
{
    const auto playing = _core->slot.component();
    if (!playing || !chosen)
        return giveUpUnplayableItem();

    const auto name = supplier().supplier;
    // Positions up to 1 start from the beginning, and so does NaN, since it fails the comparison:
    // 0.8 gives 0, while 42 gives 42.
    const auto offsetS = _core->data.currentTime > NEAR_THE_START_S ? _core->data.currentTime : 0;
    // Audio in MP4 form is played with the audio setting off, so only other audio types turn it
    // on.
    playing->setAudio(isAudio(*_container) && !MimeTypes::isMP4Audio(chosen->type));
    if (component == Component::New)
        playing->playSupplierConnection(chosen, name, offsetS);
    else
        playing->switchToSupplierConnection(chosen, name, offsetS);
}

// The order matters: the old listeners go with the old component, and the new ones can only be
// bound once the slot holds its successor.
void PlaybackSession::renewComponent()
{
    _options->preferredStartingHDSBitrate = _core->data.playableBitrate;
    releaseComponent();
    _core->slot.renew();
    listenToComponent();
}

void PlaybackSession::releaseComponent()
{
    // The listeners go first, so nothing the component reports while it is being cleared reaches
    // the session.
    _componentEvents.removeAllListeners();
    _core->slot.clear();
}

// Describes the chosen connection before the stream has sent metadata of its own, so the duration
// is not filled in here.
void PlaybackSession::announceAttempt()
{
    const auto metaData = std::make_shared<StreamMetaData>();
    metaData->cdn = supplier().supplier;
    metaData->bitrate = connection().bitrate;
    metaData->transferFormat = connection().transferFormat;
    metaData->height = connection().height;
    metaData->width = connection().width;
    _core->announce(DorvakBaseMetaDataEvent(DorvakBaseMetaDataEvent::ATTEMPTING_PLAY, metaData));
}

void PlaybackSession::giveUpUnplayableItem()
{
    giveUpItem(ErrorCodes::error_1031, "", {PlayerStates::IDLE_STATE, ErrorCodes::error_1032, ""});
}

void PlaybackSession::giveUpItem(std::int32_t code, std::string_view detail, Verdict verdict)
{
    _itemSteps.run([&] { raiseError(code, detail); },
        [&] {
            // Stored before endItem, which can reach finishPlaylist within the same call and looks
            // for the verdict there.
            _verdict = std::move(verdict);
            endItem(false);
        });
}

void PlaybackSession::endItem(bool success)
{
    // Drops the steps still waiting for this item, which would otherwise run against the next one.
    _itemSteps.interrupt();
    // An end without a position is one at the item's full length.
    tellAnalytics(&WyvelReporter::end, success ? runtime::NaN : _core->data.currentTime);
    // Cleared after analytics has read it and before another item starts, which would otherwise
    // begin at the old position.
    _core->data.currentTime = runtime::NaN;
    _playInitialised = false;
    _playlist->setNextMediaContainer();
    _mediation->destroyReAuthMonitor();
    _connections->reset();

    // Asked after the playlist has moved on and before the controller is released, since both
    // answers are needed below. After a failure even a ready item takes the fresh path, with a new
    // component.
    const bool isNextReady = _queueUp && _queueUp->ready() && !_playlist->playlistComplete();
    runtime::release(_queueUp);
    if (success && isNextReady)
        stepToQueuedItem();
    else
        stepToFreshItem(success);
}

void PlaybackSession::stepToQueuedItem()
{
    _itemSteps.run([&] { pageStats()->reportPlayAttempted(); },
        [&] {
            // The finished container is kept to decide whether its component can also play the new
            // item.
            const auto previous = std::exchange(_container, _playlist->currentMediaContainer());
            if (!validateMedia(_container, _core->slot.mediaController(), _options))
                return giveUpUnplayableItem();

            // Validation draws the order of the suppliers anew, so only now is it known what will be played.
            chooseConnection(StreamChoice::Afresh);
            startItem(doesMPCrequireDestruction(*previous, *_container) ? Component::New : Component::Kept);
        });
}

// The old component is gone before the next item is requested. The busy status is reset first too,
// so it cannot wipe out the reasons that the next request adds.
void PlaybackSession::stepToFreshItem(bool success)
{
    _states.setState(PlayerStates::READY_TO_PLAY_STATE);
    releaseComponent();
    _itemSteps.run([&] { _core->busy.resetBusyStatus(); },
        [&] {
            if (_playlist->playlistComplete())
                finishPlaylist(success);
            else
                requestItems();
        });
}

// A verdict outlasts the adverts after its item, so they cannot make a failure look like a playlist that was played.
void PlaybackSession::finishPlaylist(bool success)
{
    // Taken out as it is read, so a failure is acted on once.
    const auto verdict = std::exchange(_verdict, std::nullopt);
    _itemSteps.run(
        [&] {
            if (success)
                announcePlaylistComplete();
        },
        [&] {
            if (!verdict)
                return;
            // The state changes before the error is raised, so its listeners find the player as
            // the verdict wants it. Without a verdict the state stays READY_TO_PLAY_STATE from
            // stepToFreshItem.
            _states.setState(verdict->state);
            raiseError(verdict->code, verdict->detail);
        });
}

// Uses `_sessionSteps` because endItem interrupts only `_itemSteps`: an item that starts and ends
// during the report cannot suppress the announcement.
void PlaybackSession::announcePlaylistComplete()
{
    _sessionSteps.run([&] { pageStats()->reportPlaylistComplete(); },
        [&] { _core->announce(DorvakBasePlaylistEvent(DorvakBasePlaylistEvent::PLAYLIST_COMPLETE)); });
}

} // namespace playback
