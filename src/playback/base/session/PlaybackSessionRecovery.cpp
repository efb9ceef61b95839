/*
 * Decides how a session goes on after stream errors, lost networks and bitrate switches. Errors
 * from the component are sorted by code into a network loss, a departure from the rewind window or
 * a fail-over to another supplier. The connection provider answers through its own events, which
 * start a new connection, switch the running stream or give up the item. `_tryFailOver` and
 * `_networkTimedOut` carry what is known of the network from one event to the next. Resets of the
 * busy status come before steps that add a reason, or they would wipe it out.
 */
#include "playback/base/DorvakBaseEvents.h"
#include "playback/base/components/MediaPlaybackComponentEvent.h"
#include "playback/base/session/NetworkWatch.h"
#include "playback/base/session/PlaybackSession.h"
#include "playback/bitrate/NetworkControllerEvent.h"
#include "playback/bitrate/NetworkStatusEvent.h"
#include "playback/connection/ConnectionProvider.h"
#include "playback/controllers/PlaybackControllerEvent.h"
#include "playback/errors/Console.h"
#include "playback/errors/DorvakBaseErrorLookup.h"
#include "playback/errors/ErrorCodes.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/mediation/MediationProvider.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/PlaylistOptions.h"
#include "runtime/base/Log.h"

#include <algorithm>

namespace playback {

namespace {

/// The failures that another supplier may not have.
constexpr std::array NET_STREAM_FAIL_CODES{3001, 3002, 3003, 3005, 3006, 3007, 3008, 3009, 3010, 3014, 3015, 3017, 4007,
    4010, 4011, 4012, 4013, 4014, 4015, 4016, 4019, 4020, 4021, 4022, 4023, 4024, 4026, 4027, 4028, 4029, 4030, 4031,
    4032, 4033};

} // namespace

void PlaybackSession::listenToConnectionProvider()
{
    auto& events = listenTo(_connections);
    events.add(ConnectionProviderEvent::ALL_CONNECTIONS_FAILED, {this, &PlaybackSession::onAllConnectionsFailed});
    events.add(ConnectionProviderEvent::CDN_FAILOVER_TRY, {this, &PlaybackSession::onFailOverTry});
    events.add(ConnectionProviderEvent::BITRATE_SWITCH_TRY, {this, &PlaybackSession::onSwitchTry});
}

void PlaybackSession::listenToNetwork()
{
    auto& events = listenTo(_network);
    events.add(NetworkStatusEvent::NETWORK_UP, {this, &PlaybackSession::onNetworkUp});
    events.add(NetworkStatusEvent::NETWORK_DOWN_TIMEOUT, {this, &PlaybackSession::onNetworkDownTimeout});
    events.add(NetworkWatch::GAVE_UP, {this, &PlaybackSession::onNetworkWatchGaveUp});
    events.add(NetworkControllerEvent::ABR_PROPOSAL, {this, &PlaybackSession::onProposal});
    // Only raises the error. It does not pass through onComponentError, so no recovery follows.
    events.add(
        NetworkControllerEvent::BUFFER_MONITOR_LOW_BANDWIDTH, {this, [this] { raiseError(ErrorCodes::error_2004); }});
    events.add(PlaybackControllerEvent::INFO, {this, &PlaybackSession::onInfo});
}

// Finishes what startConnection began. Stream watching, provider switching and mediation are set
// up only for a connection that brings its data and is not HDS.
void PlaybackSession::onConnectSuccess(const PlaybackControllerEvent& event)
{
    _networkTimedOut = false;
    const bool hasStream = event.connectionData() && !connection().isHDS();
    if (hasStream) {
        // The stream of an audio item is still watched, but never with switching allowed.
        const bool maySwitch = _options->enableBitrateSwitching && !ItemKinds::isAudio(item().kind);
        _connections->setAllowedToSwitch(true);
        _network->watchStream(event.connectionData()->netStream, *_container, maySwitch);
        _network->setStreamIndex(_connections->currentStreamIndex());
    }
    _itemSteps.run(
        [&] {
            // Undoes the disabling in onFailOverTry. The step after this one hands over the stored
            // volume, because PlayerCore::applyVolume passes over a component that has no volume
            // yet.
            if (hasStream)
                _mediation->setEnabled(true);
        },
        [&] { _core->slot.component()->setVolume(_core->data.volume()); });
}

// If the recovery gives up the item, endItem interrupts these steps, so the last one cannot force
// its state on the item that follows.
void PlaybackSession::onComponentError(const InternalErrorEvent& error)
{
    _itemSteps.run([&] { raiseError(error.code(), error.detail()); }, [&] { recoverFrom(error.code()); },
        [&] {
            if (DorvakBaseErrorLookup::isCritical(error.code()))
                _states.setState(PlayerStates::READY_TO_PLAY_STATE);
        });
}

// The named codes are tested before the table. A code of 3001 is found in the table and leads to a
// fail-over, while a code that matches nothing has only been reported.
void PlaybackSession::recoverFrom(std::int32_t code)
{
    if (code == ErrorCodes::error_3011 || code == ErrorCodes::error_4025)
        onNetworkLoss();
    else if (code == ErrorCodes::error_4005)
        onLeftRewindWindow();
    else if (std::ranges::count(NET_STREAM_FAIL_CODES, code) > 0)
        failOverAfresh();
}

// Another supplier is not tried, and the item stays current. With the position cleared, connect
// would start from 0 and not from a point that is no longer available.
void PlaybackSession::onLeftRewindWindow()
{
    _playInitialised = false;
    _core->data.currentTime = runtime::NaN;
    _itemSteps.run(
        [&] { _core->busy.resetBusyStatus(); }, [&] { _states.setState(PlayerStates::READY_TO_PLAY_STATE); });
}

// Does nothing until chooseConnection has given the provider the current container.
void PlaybackSession::failOver()
{
    // While the next item waits for its media, the provider still holds the suppliers of the one before.
    if (_connections->filteredMediaContainer() == _container)
        _connections->cdnFailOver();
}

void PlaybackSession::failOverAfresh()
{
    // The reset must come first, since a fail-over can reach startConnection, which sets the
    // reason for the new attempt.
    _itemSteps.run([&] { _core->busy.resetBusyStatus(); }, [&] { failOver(); });
}

void PlaybackSession::onFailOverTry()
{
    // Between a network loss and the network's return, an offered supplier is ignored, as it would
    // be tried over the same dead network.
    if (!_tryFailOver)
        return;
    _mediation->setEnabled(false);
    // The component is always replaced here, but `currentTime` is left alone, so the new
    // connection resumes near the same position.
    startConnection(Component::New);
}

// error_3008 is raised for this item at once, and error_3024 only if the playlist finishes with
// this verdict.
void PlaybackSession::onAllConnectionsFailed()
{
    giveUpItem(ErrorCodes::error_3008, "", {PlayerStates::READY_TO_PLAY_STATE, ErrorCodes::error_3024, ""});
}

void PlaybackSession::onReAuthorised(const MediationEvent& answer)
{
    _connections->updateMediaWithReAuthResponse(answer.suppliers());
    // The stream is disturbed only if its own supplier was refused. A failure of the others leaves
    // it playing.
    if (_connections->didCurrentSupplierFailReAuth())
        failOver();
}

// Changes only the provider's index. The component is not touched until the provider offers a
// switch through onSwitchTry.
void PlaybackSession::onProposal(const NetworkControllerEvent& proposal)
{
    _connections->updateCurrentStreamIndex(*proposal.netStreamPlayOptions());
}

void PlaybackSession::onSwitchTry(const ConnectionProviderEvent& offer)
{
    // An offer can arrive when the component is gone or no stream is watched, and is then dropped.
    // The component gets its own options object, separate from the event.
    if (const auto component = _core->slot.component(); component && _network->watchesStream())
        component->switchSupplierConnection(std::make_shared<runtime::PlayOptions>(offer.playOptions()));
}

void PlaybackSession::onSwitchComplete(const PlaybackControllerEvent& event)
{
    // An HDS switch is not recorded with the provider, so only the metadata is brought up to date.
    if (connection().isHDS())
        return updateMetaData(event.metaData());
    // Recorded before the index is read, so that the network watch gets the index of the new
    // stream.
    _connections->switchComplete();
    _network->setStreamIndex(_connections->currentStreamIndex());
}

void PlaybackSession::onSwitchFailed()
{
    if (!connection().isHDS())
        _connections->switchFailed();
}

void PlaybackSession::onPortalBitrateIndex(const MediaPlaybackComponentEvent& cap)
{
    _connections->updateCurrentStreamIndexForPortal(cap.data());
}

void PlaybackSession::onNetworkLoss()
{
    _itemSteps.run([&] { _core->busy.resetBusyStatus(); },
        [&] {
            runtime::trace("ERROR:4025 currentState:" + _states.currentState());
            // Added after the reset above, which would otherwise remove it. Outside playing and
            // pause, no reason is shown.
            if (isIn(PlayerStates::PLAYING_STATE) || isIn(PlayerStates::PAUSE_STATE))
                _core->busy.addBusyStatusReason(BusyStatusReasons::NETWORK_DOWN);
        },
        [&] {
            // Holds back fail-overs until onNetworkUp or a new start allows them again.
            _tryFailOver = false;
            _network->noteLoss();
        });
}

void PlaybackSession::onNetworkUp()
{
    _networkDownSinceLastPlay = true;
    // Must be set before carryOnAfterLoss, or onFailOverTry would turn down the supplier offered
    // there.
    _tryFailOver = true;
    _itemSteps.run([&] { _core->announce(DorvakBaseNetworkStatusEvent(DorvakBaseNetworkStatusEvent::NETWORK_UP)); },
        [&] { _core->busy.removeBusyStatusReason(BusyStatusReasons::NETWORK_DOWN); }, [&] { carryOnAfterLoss(); });
}

// Repeated losses lead to a fail-over whatever the state. After a single loss within the time
// limit, a playing or ready session fails over and a paused one is left as it is. A loss that
// timed out, or any other state, ends in READY_TO_PLAY_STATE without a new connection.
void PlaybackSession::carryOnAfterLoss()
{
    if (_network->losesStreamsRepeatedly())
        failOverAfresh();
    else if (!_networkTimedOut && (isIn(PlayerStates::PLAYING_STATE) || isIn(PlayerStates::READY_TO_PLAY_STATE)))
        failOver();
    else if (!_networkTimedOut && isIn(PlayerStates::PAUSE_STATE))
        logToConsole("network do nothing, in pause state.");
    else
        _states.setState(PlayerStates::READY_TO_PLAY_STATE);
}

void PlaybackSession::onNetworkDownTimeout()
{
    // Stays set until a connection succeeds or media starts, so a late return of the network does
    // not restart playback after a single loss.
    _networkTimedOut = true;
    raiseError(ErrorCodes::error_3025);
}

// Nothing will report the network's return, so the player must be fit for another `play` as it is.
void PlaybackSession::onNetworkWatchGaveUp()
{
    // Set before the error is raised, so a listener that reacts to it already finds the player
    // ready.
    _states.setState(PlayerStates::READY_TO_PLAY_STATE);
    _itemSteps.run([&] { onNetworkDownTimeout(); }, [&] { _core->busy.resetBusyStatus(); });
}

} // namespace playback
