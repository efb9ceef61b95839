#pragma once

#include "runtime/base/Event.h"

namespace runtime {
struct PlayOptions;
}

namespace playback {

/// What bitrate switching has found.
class NetworkControllerEvent final : public runtime::Event {
public:
    /// Carries the options of the switch, whose stream names are connection identifiers.
    static constexpr std::string_view ABR_PROPOSAL = "abrProposal";
    /// Even the lowest rung is too much.
    static constexpr std::string_view BUFFER_MONITOR_LOW_BANDWIDTH = "bufferMonitorLowBandwidth";

    /// Reserved: nothing sends these.
    static constexpr std::string_view ABR_FRAME_DROPS_WARNING = "abrFrameDropsWarning";
    static constexpr std::string_view ABR_LOW_BANDWIDTH_WARNING = "abrLowBandwidthWarning";

    explicit NetworkControllerEvent(std::string_view type, std::shared_ptr<runtime::PlayOptions> options = nullptr)
        : Event(type)
        , _options(std::move(options))
    {
    }

    /// Shared, so that a listener can change the stream name on the way to the playback controller.
    const std::shared_ptr<runtime::PlayOptions>& netStreamPlayOptions() const { return _options; }

private:
    std::shared_ptr<runtime::PlayOptions> _options;
};

} // namespace playback
