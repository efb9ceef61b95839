#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

namespace bridge {

/// A call across the bridge, in either direction. Its payload is the sender's own object, not a copy.
class CallEvent final : public runtime::Event {
public:
    /// From the shell: a host call's name and its payload.
    static constexpr std::string_view CALL_PLAYER = "CallEvent.CALL_PLAYER";
    /// From the player: the name of a host function, with {callType, type, data} or a log line.
    static constexpr std::string_view CALL_EXTERNAL = "CallEvent.CALL_EXTERNAL";

    CallEvent(std::string_view type, std::string_view functionName, runtime::Value params);
    ~CallEvent() override;

    const std::string functionName;
    const runtime::Value params;
};

/// What the shell and the player talk through. The shell implements and owns it.
class IShellBridge : public virtual runtime::EventDispatcher {
public:
    ~IShellBridge() override;

    /// Dispatches a `CallEvent` on the bridge, synchronously.
    virtual void call(std::string_view type, std::string_view functionName, const runtime::Value& params = nullptr) = 0;
};

} // namespace bridge
