#pragma once

#include "runtime/base/Event.h"
#include "runtime/media/MediaStream.h"

namespace playback {

class ConnectionProviderEvent final : public runtime::Event {
public:
    /// The next supplier is current, and its connection is ready to be played.
    static constexpr std::string_view CDN_FAILOVER_TRY = "onCDNFailOverTry";
    static constexpr std::string_view ALL_CONNECTIONS_FAILED = "onAllConnectionsFailed";
    /// Switch to the stream that `playOptions` names, and tell the provider the outcome.
    static constexpr std::string_view BITRATE_SWITCH_TRY = "onBitrateSwitchTry";

    explicit ConnectionProviderEvent(std::string_view type, runtime::PlayOptions playOptions = {})
        : Event(type)
        , _playOptions(std::move(playOptions))
    {
    }

    const runtime::PlayOptions& playOptions() const { return _playOptions; }

private:
    runtime::PlayOptions _playOptions;
};

} // namespace playback
