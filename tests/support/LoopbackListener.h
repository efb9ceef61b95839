#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace support {

/// Accepts TCP connections on a loopback port, a free one unless it is named, and serves each on a thread of its own.
class LoopbackListener {
public:
    /// The socket is shut down when the handler returns or throws, and before the handler is waited for.
    explicit LoopbackListener(
        std::function<void(int socket)> serve, const std::string& host = "127.0.0.1", int port = 0);
    ~LoopbackListener();

    /// "HOST:PORT".
    const std::string& server() const { return _server; }
    void dropConnections();

private:
    void acceptAll();

    std::function<void(int socket)> _serve;
    int _socket;
    std::string _server;
    std::mutex _mutex;
    std::list<std::pair<int, std::thread>> _connections;
    std::thread _acceptor;
};

/// Blocking, and without SIGPIPE. Both throw once the peer has gone.
void sendAll(int socket, std::string_view bytes);
std::string receiveSome(int socket, std::size_t most);

} // namespace support
