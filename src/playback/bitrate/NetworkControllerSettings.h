#pragma once

#include <string>

namespace playback {

/// The thresholds of RTMP bitrate switching and the address of the network probe. The base player shares one record
/// with all its network controllers, which see what it writes into `abrEnabled`.
struct NetworkControllerSettings {
    /// Whether proposals and low-bandwidth warnings are sent.
    bool abrEnabled = true;
    /// The headroom in kbit/s that a rung needs above its rate.
    double bandwidthBuffer = 100;

    /// The seconds of buffer below which to go one rung down, two rungs down, and to the lowest.
    double bufferTierOneWarning = 4;
    double bufferTierTwoWarning = 2;
    double bufferTierThreeWarning = 0.5;

    /// The same three steps, for an average above so many dropped frames per millisecond.
    double frameDropTierOneWarning = 10;
    double frameDropTierTwoWarning = 20;
    double frameDropTierThreeWarning = 24;
    /// The most dropped frames per millisecond that still allow a switch up.
    double upProposalFrameDrops = 1;

    /// The milliseconds to wait before each probe.
    double networkUpUpdateTimer = 2000;
    std::string networkUpMonitorURL = defaultNetworkUpMonitorURL();

private:
    static std::string defaultNetworkUpMonitorURL();
};

} // namespace playback
