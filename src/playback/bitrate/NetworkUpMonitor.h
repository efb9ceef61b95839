#pragma once

#include "playback/bitrate/NetworkControllerSettings.h"
#include "playback/bitrate/NetworkStatusEvent.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class UrlLoader;
}

namespace playback {

/// Probes the status file, from the moment it is made, until the network is back. It sends `NetworkStatusEvent`s:
/// NETWORK_UP ends the probing, and NETWORK_DOWN_TIMEOUT does not. A listener may destroy it from inside either.
class NetworkUpMonitor final : public runtime::EventDispatcher {
public:
    static constexpr auto NETWORK_DOWN_TIMEOUT_MS = 60000ms;

    explicit NetworkUpMonitor(std::shared_ptr<const NetworkControllerSettings> settings);

    /// While false, NETWORK_UP is held back; setting it true sends the one that was held.
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

    void destroy();

private:
    void onCreated() override;

    void scheduleProbe();
    void probe();
    void onAnswer();
    void announceIfUp();

    std::shared_ptr<const NetworkControllerSettings> _settings;
    runtime::Milliseconds _probeDelay;
    runtime::Timeout _probeTimer;
    runtime::Timeout _downTimer;
    std::shared_ptr<runtime::UrlLoader> _loader;
    bool _enabled = true;
    bool _isUpHeld = false;
};

} // namespace playback
