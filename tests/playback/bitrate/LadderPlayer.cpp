/*
 * Stands in for the base player between a playback controller and a network controller. Each
 * connect_success brings a new network controller, whose proposals come to onProposal and go out
 * as switches of the playback controller. The rung that plays changes when the switch is reported
 * complete, and the network controller is then told of it.
 */
#include "LadderPlayer.h"

#include "playback/controllers/PlaybackControllerFactory.h"
#include "runtime/media/MediaStream.h"

#include <algorithm>

namespace playback::fixtures {

LadderPlayer::LadderPlayer(const std::string& server)
{
    _container.currentSupplierData = std::make_shared<SupplierData>();
    for (const int rate : {400, 800, 1500}) {
        auto& connection = *rungs().emplace_back(std::make_shared<SupplierConnection>());
        connection.protocol = "rtmp";
        connection.server = server;
        connection.application = "ondemand";
        connection.identifier = nameOf(rate);
        connection.bitrate = rate;
    }

    owner.adopt(PlaybackControllerFactory::createPlaybackControllerFromSupplier("generic"));
    owner.onHeard = [this](std::string_view line) {
        if (line == "connect_success") {
            // The network controller is made from the stream, so it has to wait for the
            // connection.
            watchNetwork();
        } else if (line == "switchComplete") {
            _rung = _proposedRung;
            network->updateNetStreamMonitorStreamIndex(_rung);
        } else if (line == "switchFailed") {
            // Going back to the playing rung ends the switch, so that later proposals are carried
            // out again.
            _proposedRung = _rung;
        } else if (line == "error 3011") {
            // Needs an earlier connect_success, since network is null until then.
            network->startNetworkUpMonitor();
        }
    };
}

std::string LadderPlayer::nameOf(int rate)
{
    return "mp4:programme-" + std::to_string(rate) + ".mp4";
}

void LadderPlayer::play(std::size_t rung)
{
    // Equal values mean that no switch is under way.
    _rung = _proposedRung = rung;
    owner.controller->playSupplierConnection(rungs()[rung]);
}

void LadderPlayer::watchNetwork()
{
    // A new connection has a new stream, so the old controller is let go before its successor is
    // made.
    runtime::release(network);
    network = runtime::make<NetworkController>(owner.stream.lock(), _container, settings);
    network->updateNetStreamMonitorStreamIndex(_rung);
    trace.watch(*network,
        {NetworkControllerEvent::BUFFER_MONITOR_LOW_BANDWIDTH, NetworkStatusEvent::NETWORK_UP,
            NetworkStatusEvent::NETWORK_DOWN_TIMEOUT});
    network->addEventListener(NetworkControllerEvent::ABR_PROPOSAL,
        trace.listener([this](const NetworkControllerEvent& event) { onProposal(event); }));
    network->addEventListener(PlaybackControllerEvent::INFO,
        trace.listener([this](const PlaybackControllerEvent& event) { records.push_back(event.data()); }));
}

void LadderPlayer::onProposal(const NetworkControllerEvent& proposal)
{
    const auto& options = proposal.netStreamPlayOptions();
    // Both names must belong to rungs of this ladder, as the results are used without a check.
    const auto from = std::ranges::find(rungs(), *options->oldStreamName, &SupplierConnection::identifier);
    const auto to = std::ranges::find(rungs(), *options->streamName, &SupplierConnection::identifier);
    // Noted before the test below, so the trace also shows proposals that are not carried out.
    trace.add(runtime::numberText((*from)->bitrate) + " to " + runtime::numberText((*to)->bitrate));

    // One switch at a time.
    if (_proposedRung != _rung)
        return;
    // Set before the call, so that an outcome reported during it finds the right rung.
    _proposedRung = to - rungs().begin();
    owner.controller->switchSupplierConnection(options);
}

} // namespace playback::fixtures
