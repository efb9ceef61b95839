#pragma once

#include "playback/bitrate/SwitchingRules.h"
#include "runtime/base/EventDispatcher.h"

#include <array>

namespace runtime {
struct PlayOptions;
}

namespace playback {

/// Puts the rules' opinions together: the lowest rung wins, and going up needs the consent of all.
class BitrateSwitchingManager final : public runtime::EventDispatcher {
public:
    BitrateSwitchingManager(std::shared_ptr<const NetStreamMonitor> monitor, const NetworkControllerSettings& settings);

    /// The options of a switch, which name the same stream twice when nothing should change. A
    /// `NetworkControllerEvent` that warns of low bandwidth is sent before it returns.
    std::shared_ptr<runtime::PlayOptions> getProposal();
    void applyNewSettings(const NetworkControllerSettings& settings);

    /// Whether the buffer rule is asked.
    bool bufferEnabled() const { return _bufferEnabled; }
    void setBufferEnabled(bool enabled) { _bufferEnabled = enabled; }

private:
    int lowestProposal();

    std::shared_ptr<const NetStreamMonitor> _monitor;
    BandwidthRule _bandwidthRule;
    FrameDropRule _frameDropRule;
    BufferRule _bufferRule;
    const std::array<ISwitchingRule*, 3> _rules{&_bandwidthRule, &_frameDropRule, &_bufferRule};
    bool _bufferEnabled = false;
};

} // namespace playback
