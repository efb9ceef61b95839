/*
 * Alternates between two modes: a timer that asks a switching manager for proposals, and a probe
 * that waits for the network to return. startSwitching builds a fresh monitor and manager,
 * startNetworkUpMonitor trades the manager for a probe, and onNetworkUp goes back. Pause and
 * resume act on whichever mode is on. Listeners may destroy the controller or change its mode
 * during an event, so code that goes on after one first checks that its object is still the
 * current one.
 */
#include "playback/bitrate/NetworkController.h"

#include "playback/bitrate/BitrateSwitchingManager.h"
#include "playback/bitrate/NetStreamMonitor.h"
#include "playback/bitrate/NetworkUpMonitor.h"
#include "playback/controllers/PlaybackControllerEvent.h"
#include "playback/model/MediaContainer.h"
#include "runtime/media/MediaStream.h"

namespace playback {

namespace {

DynamicStreamItem ladderOf(const MediaContainer& container)
{
    DynamicStreamItem ladder;
    // Without a supplier the ladder is empty. A proposal then has two missing names, which compare
    // equal and count as no change.
    if (container.currentSupplierData) {
        for (const auto& connection : container.currentSupplierData->supplierConnections)
            ladder.addStream(connection->identifier, connection->bitrate);
    }
    return ladder;
}

} // namespace

NetworkController::NetworkController(std::shared_ptr<runtime::MediaStream> stream, const MediaContainer& mediaContainer,
    std::shared_ptr<const NetworkControllerSettings> settings)
    : _stream(std::move(stream))
    , _ladder(ladderOf(mediaContainer))
    , _settings(std::move(settings))
{
}

void NetworkController::onCreated()
{
    EventDispatcher::onCreated();
    startSwitching();
}

void NetworkController::update(std::shared_ptr<runtime::MediaStream> stream, const MediaContainer& mediaContainer,
    std::shared_ptr<const NetworkControllerSettings> settings)
{
    _stream = std::move(stream);
    _ladder = ladderOf(mediaContainer);
    _settings = std::move(settings);
    _unchangedProposals = 0;
    // While the probe runs, only the members are replaced, and onNetworkUp starts switching with
    // them.
    if (!isNetworkDown())
        startSwitching();
}

void NetworkController::updateNetStreamMonitorStreamIndex(int index)
{
    if (_streamMonitor)
        _streamMonitor->setCurrentIndex(index);
}

std::shared_ptr<runtime::PlayOptions> NetworkController::getProposal()
{
    // This reference and the next keep both objects alive while listeners run inside the calls
    // below.
    const auto self = runtime::shared(this);
    const auto manager = _switchingManager;
    if (!manager)
        return nullptr;

    auto options = manager->getProposal();
    // Whoever heard a warning may have ended the switching.
    if (manager != _switchingManager)
        return options;

    if (options->streamName == options->oldStreamName) {
        // A stream still filling its buffer has nothing that could have settled, and a live one told to fill far
        // ahead then takes as long to start, longer than its play may wait.
        if (_streamMonitor->reachedTargetBufferFull())
            countUnchangedProposal();
    } else if (_settings->abrEnabled) {
        // Reached only with abrEnabled on. Otherwise a change is returned without being sent, and
        // the count stays as it is.
        _unchangedProposals = 0;
        dispatchEvent(NetworkControllerEvent(NetworkControllerEvent::ABR_PROPOSAL, options));
    }
    return options;
}

void NetworkController::startNetworkUpMonitor()
{
    // After destroy there are no settings, and no probe starts.
    if (!_settings)
        return;
    // The stream monitor stays, so its play and pause events now steer the probe through onResume
    // and onPause.
    stopSwitching();
    runtime::release(_networkUpMonitor);
    _networkUpMonitor = runtime::make<NetworkUpMonitor>(_settings);
    _networkUpMonitor->addEventListener(NetworkStatusEvent::NETWORK_UP, {this, &NetworkController::onNetworkUp});
    _networkUpMonitor->addEventListener(NetworkStatusEvent::NETWORK_DOWN_TIMEOUT, relay());
    _networkUpMonitor->setEnabled(_enabled);
}

void NetworkController::setEnabled(bool enabled)
{
    if (std::exchange(_enabled, enabled) == enabled)
        return;
    if (enabled)
        onResume();
    else
        onPause();
}

void NetworkController::destroy()
{
    _warningTimer.cancel();
    runtime::release(_networkUpMonitor);
    stopSwitching();
    runtime::release(_streamMonitor);
    _settings.reset();
    _stream.reset();
}

void NetworkController::startSwitching()
{
    stopSwitching();
    runtime::release(_streamMonitor);

    _streamMonitor = runtime::make<NetStreamMonitor>(_stream, _ladder);
    _streamMonitor->addEventListener(NetStreamMonitorEvent::NETSTREAM_PLAY_START, {this, &NetworkController::onResume});
    _streamMonitor->addEventListener(NetStreamMonitorEvent::NETSTREAM_PLAY_STOP, {this, &NetworkController::onStop});
    _streamMonitor->addEventListener(
        NetStreamMonitorEvent::NETSTREAM_PAUSE_NOTIFY, {this, &NetworkController::onPause});
    _streamMonitor->addEventListener(PlaybackControllerEvent::INFO, relay());

    _switchingManager = runtime::make<BitrateSwitchingManager>(_streamMonitor, *_settings);
    _switchingManager->addEventListener(
        NetworkControllerEvent::BUFFER_MONITOR_LOW_BANDWIDTH, {this, &NetworkController::onLowBandwidth});
    onResume();
}

void NetworkController::stopSwitching()
{
    _proposalTimer.cancel();
    _switchingManager.reset();
}

void NetworkController::countUnchangedProposal()
{
    // The test is for equality, so the third counted proposal acts once, and later ones do nothing
    // until a switch or an update resets the count.
    if (++_unchangedProposals != SETTLED_PROPOSAL_COUNT)
        return;
    _stream->setBufferTime(SETTLED_BUFFER_TIME_S);
    _switchingManager->setBufferEnabled(true);
}

void NetworkController::onLowBandwidth()
{
    if (!_settings->abrEnabled || _ladder.streamCount() < 2 || !_mayWarn)
        return;
    // Cleared before the event goes out, since a listener may destroy this controller.
    _mayWarn = false;
    // The timer goes on in fixed periods from the first warning. After warnings at 0 s and 35 s,
    // the tick at 40 s already allows another.
    if (!_warningTimer.pending())
        _warningTimer.repeat(MULTIPLE_BANDWIDTH_ERROR_TIMES, {this, [this] { _mayWarn = true; }});
    dispatchEvent(NetworkControllerEvent(NetworkControllerEvent::BUFFER_MONITOR_LOW_BANDWIDTH));
}

void NetworkController::onResume()
{
    if (_networkUpMonitor)
        _networkUpMonitor->setEnabled(true);
    else if (_switchingManager && !_proposalTimer.pending())
        _proposalTimer.repeat(BITRATE_SWITCH_TIMER_INTERVAL, {this, &NetworkController::getProposal});
}

void NetworkController::onPause()
{
    _proposalTimer.cancel();
    if (_networkUpMonitor)
        _networkUpMonitor->setEnabled(false);
}

void NetworkController::onStop()
{
    // Unlike a pause, a stop leaves a running probe enabled.
    _proposalTimer.cancel();
}

void NetworkController::onNetworkUp()
{
    // Holding the old probe keeps its address from being reused, so the comparison below also
    // notices a probe that the listener has started anew.
    const auto monitor = _networkUpMonitor;
    dispatchEvent(NetworkStatusEvent(NetworkStatusEvent::NETWORK_UP));
    // As a rule the listener has failed over, and destroyed this controller on the way.
    if (monitor != _networkUpMonitor)
        return;

    // Must come before startSwitching: while a probe exists, onResume enables that and leaves the
    // proposal timer off.
    runtime::release(_networkUpMonitor);
    startSwitching();
    // The stream may be playing already, and the new monitor would otherwise measure nothing until
    // the next Play.Start.
    _streamMonitor->startUpdateTimer();
}

} // namespace playback
