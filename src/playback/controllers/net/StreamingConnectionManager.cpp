/*
 * Tries several addresses of one server side by side and keeps the first that answers. Status
 * events drive the race: a failure makes room for the next candidate, a success closes the rivals,
 * and the timer or the last failure ends it as lost. The connections share one client, through
 * which answers to FC subscriptions are passed on.
 */
#include "playback/controllers/net/StreamingConnectionManager.h"

#include "playback/controllers/net/CallbackClient.h"
#include "playback/model/NetStatusEventCodes.h"
#include "runtime/base/Url.h"
#include "runtime/media/MediaConnection.h"
#include "runtime/media/StatusEvent.h"

#include <algorithm>

namespace playback {

StreamingConnectionManager::StreamingConnectionManager(
    std::vector<NetConnectionVO> candidates, runtime::List arguments, bool dispatchFCEvent)
    : _candidates(std::move(candidates))
    , _arguments(std::move(arguments))
    , _client(runtime::make<CallbackClient>(dispatchFCEvent))
{
}

void StreamingConnectionManager::call(std::string_view method, ResultHandler onResult, std::string_view streamName)
{
    if (_winner)
        _winner->call(method, {streamName}, std::move(onResult));
}

void StreamingConnectionManager::connect()
{
    // A listener may let go of this object during the events below; this reference keeps it alive
    // until the method returns.
    const auto self = runtime::shared(this);
    _client->addEventListener(NetConnectionEvent::FC_SUBSCRIBE_EVENT, relay());
    // Started before the candidates, so that a race lost at once also cancels the timer.
    _raceTimer.start(CONNECTIONS_TIMEOUT, {this, &StreamingConnectionManager::lose});
    startCandidates();
    dispatchEvent(NetConnectionEvent(NetConnectionEvent::ATTEMPT_EVENT));
}

void StreamingConnectionManager::destroy()
{
    _client->removeEventListener(NetConnectionEvent::FC_SUBSCRIBE_EVENT, relay());
    closeAll();
    _winner.reset();
}

void StreamingConnectionManager::startCandidates()
{
    while (_failureCount < _candidates.size()) {
        // Each failure raises the limit by one. With six candidates three start at first; the
        // first failure report makes the limit four, and the fourth starts.
        if (_attemptCount >= std::min(_candidates.size(), CONCURRENT_STREAMING_CONNECTIONS + _failureCount))
            return;
        if (start(_candidates[_attemptCount]))
            ++_attemptCount;
        else
            ++_failureCount;
    }
    lose();
}

bool StreamingConnectionManager::start(const NetConnectionVO& candidate)
{
    // The name comes from outside, and with a ":", "/" or "@" in it the address would mean something else.
    if (!runtime::isPlainHost(candidate.hostName))
        return false;

    auto connection = runtime::make<runtime::MediaConnection>();
    // Added before connecting, so that an early status isn't missed.
    connection->addEventListener(runtime::StatusEvent::STATUS, {this, &StreamingConnectionManager::onStatus});
    connection->setClient(_client);
    try {
        connection->connect(candidate.uri(), {runtime::Value::list(_arguments)});
    } catch (const std::invalid_argument&) {
        return false;
    }
    _connections.push_back(std::move(connection));
    return true;
}

void StreamingConnectionManager::onStatus(const runtime::StatusEvent& event)
{
    const auto code = event.code();
    if (NetStatusEventCodes::isFailure(code)) {
        ++_failureCount;
        startCandidates();
    } else if (code == NetStatusEventCodes::NETCONNECTION_CONNECT_SUCCESS && !_winner) {
        // The cast holds because this handler is added to media connections alone.
        win(runtime::shared(static_cast<runtime::MediaConnection*>(event.target())));
    }
}

void StreamingConnectionManager::win(std::shared_ptr<runtime::MediaConnection> connection)
{
    _winner = std::move(connection);
    _raceTimer.cancel();
    // The list is swapped before anything is closed, so closing can't disturb the loop. The winner
    // stays in it, for closeAll to close later.
    for (const auto& candidate : std::exchange(_connections, {_winner})) {
        if (candidate != _winner)
            close(*candidate);
    }
    dispatchEvent(NetConnectionEvent(NetConnectionEvent::SUCCESS_EVENT));
}

void StreamingConnectionManager::lose()
{
    closeAll();
    dispatchEvent(NetConnectionEvent(NetConnectionEvent::FAILURE_EVENT));
}

void StreamingConnectionManager::close(runtime::MediaConnection& connection)
{
    // Without this, the status that closing brings could be counted as another failure.
    connection.removeEventListener(runtime::StatusEvent::STATUS, {this, &StreamingConnectionManager::onStatus});
    connection.close();
}

void StreamingConnectionManager::closeAll()
{
    _raceTimer.cancel();
    for (const auto& connection : std::exchange(_connections, {}))
        close(*connection);
}

} // namespace playback
