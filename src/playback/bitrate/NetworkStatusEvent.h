#pragma once

#include "runtime/base/Event.h"

namespace playback {

/// News of a network that was down.
class NetworkStatusEvent final : public runtime::Event {
public:
    static constexpr std::string_view NETWORK_UP = "onNetworkUp";
    static constexpr std::string_view NETWORK_DOWN_TIMEOUT = "onNetworkDownTimeout";

    using Event::Event;
};

} // namespace playback
