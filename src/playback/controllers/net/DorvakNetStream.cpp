/*
 * Builds a media stream on a connection that is already open, sends its data callbacks to one
 * handler, and works out the name to ask the server for.
 */
#include "playback/controllers/net/DorvakNetStream.h"

#include "playback/controllers/net/INetConnection.h"
#include "playback/model/NetStatusEventCodes.h"
#include "playback/model/SupplierData.h"
#include "runtime/media/StatusEvent.h"

namespace playback {

DorvakNetStream::DorvakNetStream(const INetConnection& connection, ClientProxy::Handler onCallback)
    : MediaStream(connection.netConnection())
{
    _proxy->addHandler(ClientProxy::ALL, std::move(onCallback));
    setClient(_proxy);
}

void DorvakNetStream::setVolume(double volume)
{
    _volume = volume;
    setSoundVolume(volume);
}

std::string DorvakNetStream::streamNameOf(const SupplierConnection& connection) const
{
    const auto& name = connection.isProgressive ? connection.href : connection.identifier;
    // The authorisation goes on as a query: "clip" with "t=1" gives "clip?t=1". An empty one adds
    // no "?".
    return _authorised && !connection.authString.empty() ? name + "?" + connection.authString : name;
}

void DorvakNetStream::close()
{
    MediaStream::close();
    // Sent after the base class has closed, so listeners hear of it afterwards.
    dispatchEvent(runtime::StatusEvent(runtime::Value::record({{"code", NetStatusEventCodes::NETSTREAM_PLAY_STOP}})));
}

} // namespace playback
