#include "runtime/media/MediaConnection.h"

#include "runtime/media/MediaBackend.h"
#include "runtime/media/StatusEvent.h"

namespace runtime {

MediaConnection::~MediaConnection()
{
    close();
}

void MediaConnection::connect(const std::optional<std::string>& address, const List& arguments)
{
    close();
    const std::shared_ptr<ITransportHost> host(shared(this), this);
    auto& backend = MediaBackend::current();
    _transport = address ? backend.connect(*address, arguments, host) : connectServerless(host);
}

void MediaConnection::close()
{
    _connected = false;
    release(_transport);
}

void MediaConnection::call(std::string_view method, const List& arguments, Callback<const Value&> onResult)
{
    if (_connected)
        _transport->call(method, arguments, std::move(onResult));
}

void MediaConnection::onConnected()
{
    _connected = true;
    dispatchEvent(StatusEvent::withCode(status::CONNECT_SUCCESS));
}

void MediaConnection::onDisconnected(const Value& info)
{
    close();
    dispatchEvent(StatusEvent(info));
}

void MediaConnection::onServerStatus(const Value& info)
{
    dispatchEvent(StatusEvent(info));
}

Value MediaConnection::onServerCall(std::string_view method, const List& arguments)
{
    return invokeClient(_client, method, arguments, *this);
}

} // namespace runtime
