#pragma once

#include "playback/bitrate/DynamicStreamItem.h"
#include "playback/bitrate/NetworkControllerEvent.h"
#include "playback/bitrate/NetworkControllerSettings.h"
#include "playback/bitrate/NetworkStatusEvent.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class MediaStream;
}

namespace playback {

class BitrateSwitchingManager;
class NetStreamMonitor;
class NetworkUpMonitor;
struct MediaContainer;

/// Watches over one RTMP or progressive stream: it proposes bitrate switches while the network is up, and probes for
/// the network once it is told that it is down.
///
/// It sends `NetworkControllerEvent`, `NetworkStatusEvent` and `PlaybackControllerEvent::INFO`. A listener may
/// destroy it from inside any of them.
class NetworkController final : public runtime::EventDispatcher {
public:
    /// The ladder is read from the container's current supplier, there and then.
    NetworkController(std::shared_ptr<runtime::MediaStream> stream, const MediaContainer& mediaContainer,
        std::shared_ptr<const NetworkControllerSettings> settings);

    /// Starts afresh on another stream. While the network is down, that takes effect when it is back.
    void update(std::shared_ptr<runtime::MediaStream> stream, const MediaContainer& mediaContainer,
        std::shared_ptr<const NetworkControllerSettings> settings);
    /// Says which of the supplier's connections plays. It is taken to be the first until then, and again after the
    /// network has been down.
    void updateNetStreamMonitorStreamIndex(int index);
    /// Makes a proposal now, as its timer does. Null while the network is down.
    std::shared_ptr<runtime::PlayOptions> getProposal();

    /// Stops proposing, and probes until the network is back.
    void startNetworkUpMonitor();
    /// Still true inside NETWORK_UP.
    bool isNetworkDown() const { return _networkUpMonitor != nullptr; }

    /// Disabling acts like a pause of the stream: no proposals, and NETWORK_UP is held back.
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

    void destroy();

private:
    static constexpr auto BITRATE_SWITCH_TIMER_INTERVAL = 3000ms;
    /// At most one low-bandwidth warning goes out in each such period.
    static constexpr auto MULTIPLE_BANDWIDTH_ERROR_TIMES = 20000ms;
    /// After so many proposals without a change while the buffer is full, the bitrate has settled, and the stream may
    /// buffer far ahead.
    static constexpr int SETTLED_PROPOSAL_COUNT = 3;
    static constexpr double SETTLED_BUFFER_TIME_S = 20;

    void onCreated() override;

    void startSwitching();
    void stopSwitching();
    void countUnchangedProposal();
    void onLowBandwidth();

    void onResume();
    void onPause();
    void onStop();
    void onNetworkUp();

    std::shared_ptr<runtime::MediaStream> _stream;
    DynamicStreamItem _ladder;
    std::shared_ptr<const NetworkControllerSettings> _settings;

    std::shared_ptr<NetStreamMonitor> _streamMonitor;
    /// Only one of these two exists at a time.
    std::shared_ptr<BitrateSwitchingManager> _switchingManager;
    std::shared_ptr<NetworkUpMonitor> _networkUpMonitor;

    runtime::Timeout _proposalTimer;
    runtime::Timeout _warningTimer;
    int _unchangedProposals = 0;
    bool _mayWarn = true;
    bool _enabled = true;
};

} // namespace playback
