/*
 * Opens a connection without a server and turns its status into one success or failure event for
 * the listener.
 */
#include "playback/controllers/net/ProgressiveConnectionManager.h"

#include "playback/model/NetStatusEventCodes.h"
#include "runtime/media/MediaConnection.h"
#include "runtime/media/StatusEvent.h"

namespace playback {

void ProgressiveConnectionManager::connect()
{
    _connection = runtime::make<runtime::MediaConnection>();
    _connectionEvents = core::EventHandler(_connection);
    // Both listeners are in place before connecting, because the status may arrive before connect
    // returns.
    _connectionEvents.add(runtime::StatusEvent::STATUS, {this, &ProgressiveConnectionManager::onStatus});
    _connectionEvents.add(runtime::AsyncErrorEvent::ASYNC_ERROR, {this, &ProgressiveConnectionManager::fail});
    _connection->connect(std::nullopt);
}

void ProgressiveConnectionManager::destroy()
{
    // The listeners go before the connection does, so a late status can't reach a manager that has
    // been destroyed.
    _connectionEvents.removeAllListeners();
    _connection.reset();
}

void ProgressiveConnectionManager::onStatus(const runtime::StatusEvent& event)
{
    // Codes that are neither a failure nor the connect success are ignored.
    if (NetStatusEventCodes::isFailure(event.code()))
        fail();
    else if (event.code() == NetStatusEventCodes::NETCONNECTION_CONNECT_SUCCESS)
        dispatchEvent(NetConnectionEvent(NetConnectionEvent::SUCCESS_EVENT));
}

void ProgressiveConnectionManager::fail()
{
    dispatchEvent(NetConnectionEvent(NetConnectionEvent::FAILURE_EVENT));
    _connection.reset();
}

} // namespace playback
