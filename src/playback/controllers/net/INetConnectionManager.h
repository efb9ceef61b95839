#pragma once

#include "playback/controllers/net/NetConnectionEvent.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

namespace runtime {
class MediaConnection;
}

namespace playback {

/// One way of getting a connection to play on. It connects once, and reports through `NetConnectionEvent`s, perhaps
/// before `connect` returns. A listener may destroy it from inside any of them.
class INetConnectionManager : public virtual runtime::EventDispatcher {
public:
    using ResultHandler = runtime::Callback<const runtime::Value&>;

    /// May be null.
    virtual std::shared_ptr<runtime::MediaConnection> successfulConnection() const = 0;
    /// Calls a method of the server, if there is one.
    virtual void call(std::string_view method, ResultHandler onResult, std::string_view streamName) = 0;
    virtual void connect() = 0;
    virtual void destroy() = 0;
};

} // namespace playback
