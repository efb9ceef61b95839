/*
 * Holds at most one connection manager, which connect chooses by whether the supplier is
 * progressive, and listens to its events. The connection itself is asked of the manager each time,
 * so there is none before connect or after destroy. FC calls made without a manager are dropped.
 */
#include "playback/controllers/net/DorvakNetConnection.h"

#include "playback/controllers/net/ProgressiveConnectionManager.h"
#include "playback/controllers/net/StreamingConnectionManager.h"
#include "playback/model/SupplierData.h"
#include "runtime/media/MediaConnection.h"

namespace playback {

bool DorvakNetConnection::connected() const
{
    const auto connection = netConnection();
    return connection && connection->connected();
}

std::shared_ptr<runtime::MediaConnection> DorvakNetConnection::netConnection() const
{
    return _manager ? _manager->successfulConnection() : nullptr;
}

void DorvakNetConnection::connect(
    const SupplierConnection& connection, bool authorise, bool doesRequireFCSubscribeAttempt, runtime::List arguments)
{
    // A second connect first drops the earlier manager and its listeners, so that its late events
    // are not taken for those of the new one.
    destroy();
    if (connection.isProgressive) {
        _manager = runtime::make<ProgressiveConnectionManager>();
    } else {
        _manager = runtime::make<StreamingConnectionManager>(
            NetConnectionVOSequenceFactory::getNetConnectionVOSequence(connection, authorise), std::move(arguments),
            doesRequireFCSubscribeAttempt);
    }

    _managerEvents = core::EventHandler(_manager);
    for (const auto type : {NetConnectionEvent::ATTEMPT_EVENT, NetConnectionEvent::SUCCESS_EVENT,
             NetConnectionEvent::FAILURE_EVENT, NetConnectionEvent::FC_SUBSCRIBE_EVENT})
        _managerEvents.add(type, relay());
    // The listeners are in place by now, so an event sent from within this call is not missed.
    _manager->connect();
}

void DorvakNetConnection::close()
{
    // An attempt that has not yet succeeded is left alone here, whereas destroy drops it too.
    if (connected())
        destroy();
}

void DorvakNetConnection::destroy()
{
    _managerEvents.removeAllListeners();
    runtime::release(_manager);
}

void DorvakNetConnection::doFCSubscribe(std::string_view identifier)
{
    if (_manager)
        _manager->call("FCSubscribe", {}, identifier);
}

void DorvakNetConnection::doFCUnSubscribe(std::string_view identifier)
{
    if (_manager)
        _manager->call("FCUnsubscribe", {}, identifier);
}

} // namespace playback
