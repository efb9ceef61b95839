#pragma once

#include "runtime/base/Event.h"

namespace playback {

/// An outcome of connecting, or a server's answer to an FC subscription.
class NetConnectionEvent final : public runtime::Event {
public:
    static constexpr std::string_view ATTEMPT_EVENT = "NetConnectionEvent.attempt";
    static constexpr std::string_view SUCCESS_EVENT = "NetConnectionEvent.success";
    static constexpr std::string_view FAILURE_EVENT = "NetConnectionEvent.failure";
    static constexpr std::string_view FC_SUBSCRIBE_EVENT = "NetConnectionEvent.fcSubscribe";

    explicit NetConnectionEvent(std::string_view type, std::string statusInfo = {})
        : Event(type)
        , _statusInfo(std::move(statusInfo))
    {
    }

    /// The status code of the server's answer; empty for the other types.
    const std::string& statusInfo() const { return _statusInfo; }

private:
    std::string _statusInfo;
};

} // namespace playback
