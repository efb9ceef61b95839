#pragma once

#include "playback/bitrate/NetworkController.h"
#include "playback/fixtures/ControllerOwner.h"
#include "playback/model/MediaContainer.h"

namespace playback::fixtures {

/// Plays a ladder of RTMP streams at 400, 800 and 1500 kbit/s, and carries out every proposal as the base player does.
class LadderPlayer {
public:
    explicit LadderPlayer(const std::string& server);

    static std::string nameOf(int rate);

    void play(std::size_t rung);
    ConnectionList& rungs() const { return _container.currentSupplierData->supplierConnections; }
    double playingRate() const { return rungs()[_rung]->bitrate; }

    ControllerOwner owner;
    std::shared_ptr<NetworkControllerSettings> settings = std::make_shared<NetworkControllerSettings>();
    std::shared_ptr<NetworkController> network;
    /// The network controller's events but INFO; a proposal is "400 to 800".
    support::Trace trace;
    std::vector<runtime::Value> records;

private:
    void watchNetwork();
    void onProposal(const NetworkControllerEvent& proposal);

    MediaContainer _container;
    std::size_t _rung = 0;
    std::size_t _proposedRung = 0;
};

} // namespace playback::fixtures
