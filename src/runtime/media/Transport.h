#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Value.h"

namespace runtime {

class IStreamHost;
class IStreamSource;

/// What a transport tells its `MediaConnection`: on the loop, never inside a call from it, and never after `destroy`.
/// Each of these reaches the application at once, which may destroy the transport.
class ITransportHost {
public:
    virtual void onConnected() = 0;
    /// The transport's last word: a failed connect, or Connect.Closed after a success. See `statusInfo`.
    virtual void onDisconnected(const Value& info) = 0;
    /// Any other status of the connection, such as Call.Failed.
    virtual void onServerStatus(const Value& info) = 0;
    /// The result is the answer.
    virtual Value onServerCall(std::string_view method, const List& arguments) = 0;

protected:
    ~ITransportHost() = default;
};

/// What lies under a `MediaConnection`. It starts to connect when it is made.
class ITransport : public virtual Object {
public:
    virtual void call(std::string_view method, const List& arguments, Callback<const Value&> onResult) = 0;
    /// One source for each play. It may outlive the transport, and then falls silent.
    virtual std::shared_ptr<IStreamSource> createSource(std::weak_ptr<IStreamHost> host) = 0;
    virtual void destroy() = 0;
};

/// The transport whose streams are HTTP files. It succeeds on the next turn.
std::shared_ptr<ITransport> connectServerless(std::weak_ptr<ITransportHost> host);

} // namespace runtime
