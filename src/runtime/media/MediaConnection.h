#pragma once

#include "runtime/media/MediaClient.h"
#include "runtime/media/Transport.h"

namespace runtime {

/// A connection to a streaming server, or a serverless one over which streams play HTTP files.
///
/// Each connect ends in one `StatusEvent`, on a later turn: Connect.Success, or Connect.Failed, Rejected or InvalidApp.
/// Connect.Closed tells of a drop after a success. Dropping the last reference closes it.
class MediaConnection : public EventDispatcher, private ITransportHost {
public:
    ~MediaConnection() override;

    /// Closes what was open. Without an address the connection is serverless. The arguments follow the application in
    /// the connect request. Throws `std::invalid_argument` for anything but an rtmp, rtmpt, rtmpe or rtmpte address.
    void connect(const std::optional<std::string>& address, const List& arguments = {});
    /// Silent, immediate and repeatable; it also cancels a connect.
    void close();
    bool connected() const { return _connected; }

    /// Calls a method of the server, which may never answer. Does nothing unless connected to one.
    void call(std::string_view method, const List& arguments, Callback<const Value&> onResult = {});

    /// Held weakly.
    void setClient(std::weak_ptr<IMediaClient> client) { _client = std::move(client); }

private:
    friend class MediaStream;

    void onConnected() override;
    void onDisconnected(const Value& info) override;
    void onServerStatus(const Value& info) override;
    Value onServerCall(std::string_view method, const List& arguments) override;

    std::shared_ptr<ITransport> _transport;
    std::weak_ptr<IMediaClient> _client;
    bool _connected = false;
};

} // namespace runtime
