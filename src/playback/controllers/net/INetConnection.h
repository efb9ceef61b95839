#pragma once

#include "playback/controllers/net/NetConnectionEvent.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

namespace runtime {
class MediaConnection;
}

namespace playback {

struct SupplierConnection;

/// The connection over which one supplier connection is played. It reports through `NetConnectionEvent`s, perhaps
/// before `connect` returns, and a listener may destroy it from inside any of them.
class INetConnection : public virtual runtime::EventDispatcher {
public:
    virtual bool connected() const = 0;
    /// What a stream is built on, once SUCCESS_EVENT has come.
    virtual std::shared_ptr<runtime::MediaConnection> netConnection() const = 0;

    /// `authorise` puts the connection's authorisation into the address. Only with `doesRequireFCSubscribeAttempt`
    /// are the answers to FC subscriptions passed on. The arguments reach the server as one list.
    virtual void connect(const SupplierConnection& connection, bool authorise = false,
        bool doesRequireFCSubscribeAttempt = false, runtime::List arguments = {}) = 0;
    /// Does nothing unless connected.
    virtual void close() = 0;
    virtual void destroy() = 0;

    /// Some networks bring a live stream to the edge server only for a subscriber. Both do nothing unless connected.
    virtual void doFCSubscribe(std::string_view identifier) = 0;
    virtual void doFCUnSubscribe(std::string_view identifier) = 0;
};

} // namespace playback
