/*
 * Follows the network for one session, through a controller while a stream is watched and through
 * a monitor of its own otherwise. Both report a recovery to onNetworkUp, which clears the state of
 * the loss and then dispatches NETWORK_UP. Loss counts and settings outlive the single controller,
 * so they carry over from stream to stream.
 */
#include "playback/base/session/NetworkWatch.h"

#include "playback/bitrate/NetworkController.h"
#include "playback/bitrate/NetworkUpMonitor.h"
#include "playback/controllers/PlaybackControllerEvent.h"

namespace playback {

void NetworkWatch::watchStream(
    std::shared_ptr<runtime::MediaStream> stream, const MediaContainer& container, bool maySwitch)
{
    releaseController();
    if (!_settings)
        _settings = std::make_shared<NetworkControllerSettings>();
    // The settings object is shared by successive controllers and nothing here turns the flag back
    // on.
    if (!maySwitch)
        _settings->abrEnabled = false;

    _controller = runtime::make<NetworkController>(std::move(stream), container, _settings);
    _controllerEvents = core::EventHandler(_controller);
    _controllerEvents.add(NetworkStatusEvent::NETWORK_UP, {this, &NetworkWatch::onNetworkUp});
    for (const auto type : {NetworkControllerEvent::BUFFER_MONITOR_LOW_BANDWIDTH, NetworkControllerEvent::ABR_PROPOSAL,
             NetworkStatusEvent::NETWORK_DOWN_TIMEOUT, PlaybackControllerEvent::INFO})
        _controllerEvents.add(type, relay());
}

void NetworkWatch::setStreamIndex(int index)
{
    if (_controller)
        _controller->updateNetStreamMonitorStreamIndex(index);
}

void NetworkWatch::noteLoss()
{
    // A repeated loss replaces the running monitor instead of adding a second one.
    releaseOwnMonitor();
    if (_controller) {
        // Set before the controller starts probing, so that isStreamCutOff already holds if the
        // probe reports at once.
        _streamCutOff = true;
        _lastLossMs = runtime::uptimeMs();
        ++_streamLosses;
        return _controller->startNetworkUpMonitor();
    }

    _ownMonitor = runtime::make<NetworkUpMonitor>(std::make_shared<NetworkControllerSettings>());
    _ownMonitorEvents = core::EventHandler(_ownMonitor);
    _ownMonitorEvents.add(NetworkStatusEvent::NETWORK_UP, {this, &NetworkWatch::onNetworkUp});
    _ownMonitorEvents.add(NetworkStatusEvent::NETWORK_DOWN_TIMEOUT, {this, &NetworkWatch::onOwnMonitorTimeout});
}

bool NetworkWatch::losesStreamsRepeatedly() const
{
    // With losses at 10000 and 12000 ms, this is true at 15000, as 3000 is below 4000, and false
    // from 16000 on. The count is not reset by a new stream.
    return _streamLosses >= REPEATED_LOSSES && runtime::uptimeMs() - _lastLossMs < BRIEF_LOSS_MS;
}

void NetworkWatch::destroy()
{
    releaseController();
    releaseOwnMonitor();
}

void NetworkWatch::onNetworkUp()
{
    // Cleared before the dispatch, because a listener may call play, which turns away while the
    // stream is cut off.
    _streamCutOff = false;
    releaseOwnMonitor();
    dispatchEvent(NetworkStatusEvent(NetworkStatusEvent::NETWORK_UP));
}

void NetworkWatch::onOwnMonitorTimeout()
{
    releaseOwnMonitor();
    dispatchEvent(NetworkStatusEvent(GAVE_UP));
}

void NetworkWatch::releaseController()
{
    _streamCutOff = false;
    _controllerEvents.removeAllListeners();
    runtime::release(_controller);
}

void NetworkWatch::releaseOwnMonitor()
{
    _ownMonitorEvents.removeAllListeners();
    runtime::release(_ownMonitor);
}

} // namespace playback
