/*
 * Listens on a TCP port and hands each accepted connection to the given handler on its own thread.
 * The list of connections is shared between the accepting thread and the callers of
 * `dropConnections`, under `_mutex`. Sockets stay open until the destructor, which first stops the
 * accepting and then waits for the handlers.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace support {

LoopbackListener::LoopbackListener(std::function<void(int socket)> serve, const std::string& host, int port)
    : _serve(std::move(serve))
    , _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr(host.c_str())}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    const int on = 1;
    setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // With port 0 the system picks a free one at the bind, and getsockname writes it into
    // `address` for the line that builds `_server`.
    if (bind(_socket, generic, size) != 0 || listen(_socket, SOMAXCONN) != 0
        || getsockname(_socket, generic, &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    _server = host + ":" + std::to_string(ntohs(address.sin_port));
    _acceptor = std::thread(&LoopbackListener::acceptAll, this);
}

LoopbackListener::~LoopbackListener()
{
    // Wakes the blocked accept with an error, which ends its loop. Once that thread is joined the
    // list can no longer grow, so it is walked below without the lock.
    shutdown(_socket, SHUT_RDWR);
    _acceptor.join();
    close(_socket);
    dropConnections();
    for (auto& [socket, thread] : _connections) {
        thread.join();
        close(socket);
    }
}

void LoopbackListener::dropConnections()
{
    const std::lock_guard lock(_mutex);
    for (const auto& connection : _connections)
        shutdown(connection.first, SHUT_RDWR);
}

void LoopbackListener::acceptAll()
{
    for (int socket; (socket = accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const std::lock_guard lock(_mutex);
        // The handler's thread only shuts its socket down and leaves the closing to the
        // destructor, so `dropConnections` cannot hit a reused descriptor number.
        _connections.emplace_back(socket, [this, socket] {
            try {
                _serve(socket);
            } catch (const std::runtime_error&) {
                // This is how a handler learns that its peer has gone.
            }
            shutdown(socket, SHUT_RDWR);
        });
    }
}

void sendAll(int socket, std::string_view bytes)
{
    if (send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes))
        throw std::runtime_error("the peer has gone");
}

std::string receiveSome(int socket, std::size_t most)
{
    std::string bytes(most, '\0');
    // Returns as soon as some bytes are there, so a message may come in several pieces. Zero means
    // that the peer has closed its side.
    const auto size = recv(socket, bytes.data(), most, 0);
    if (size <= 0)
        throw std::runtime_error("the peer has gone");
    bytes.resize(size);
    return bytes;
}

} // namespace support
