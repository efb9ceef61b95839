#pragma once

#include "playback/controllers/net/INetConnectionManager.h"
#include "playback/controllers/net/NetConnectionVO.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class StatusEvent;
}

namespace playback {

class CallbackClient;

/// Races the candidate addresses of one server, a few at a time, and keeps the first that connects.
class StreamingConnectionManager final : public INetConnectionManager {
public:
    StreamingConnectionManager(std::vector<NetConnectionVO> candidates, runtime::List arguments, bool dispatchFCEvent);

    std::shared_ptr<runtime::MediaConnection> successfulConnection() const override { return _winner; }
    void call(std::string_view method, ResultHandler onResult, std::string_view streamName) override;
    void connect() override;
    void destroy() override;

private:
    /// For the whole race.
    static constexpr auto CONNECTIONS_TIMEOUT = 15000ms;
    static constexpr std::size_t CONCURRENT_STREAMING_CONNECTIONS = 3;

    void startCandidates();
    /// False when the request is refused on the spot.
    bool start(const NetConnectionVO& candidate);
    void onStatus(const runtime::StatusEvent& event);
    void win(std::shared_ptr<runtime::MediaConnection> connection);
    void lose();
    void close(runtime::MediaConnection& connection);
    void closeAll();

    std::vector<NetConnectionVO> _candidates;
    runtime::List _arguments;
    std::shared_ptr<CallbackClient> _client;

    std::vector<std::shared_ptr<runtime::MediaConnection>> _connections;
    std::shared_ptr<runtime::MediaConnection> _winner;
    std::size_t _attemptCount = 0;
    std::size_t _failureCount = 0;
    runtime::Timeout _raceTimer;
};

} // namespace playback
