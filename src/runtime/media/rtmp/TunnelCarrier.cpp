#include "runtime/base/Text.h"
#include "runtime/media/rtmp/RtmpCarrier.h"
#include "runtime/net/HttpTransfer.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>

namespace runtime {

namespace {

/// The body of one post, on its way from the network's thread to the tunnel's.
class Answer final : public HttpReceiver {
public:
    /// The next bytes. Empty at the end, and once the worker is stopped.
    std::string take(const std::stop_token& stop)
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, stop, [this] { return !_bytes.empty() || _succeeded.has_value(); });
        return std::exchange(_bytes, {});
    }

    bool succeeded() const
    {
        const std::lock_guard lock(_mutex);
        return _succeeded.value_or(false);
    }

private:
    Flow onData(std::string_view bytes, Milliseconds) override
    {
        const std::lock_guard lock(_mutex);
        _bytes += bytes;
        _changed.notify_one();
        return Flow::Continue;
    }

    void onEnd(const HttpOutcome& outcome) override
    {
        const std::lock_guard lock(_mutex);
        _succeeded = outcome.succeeded();
        _changed.notify_one();
    }

    mutable std::mutex _mutex;
    std::condition_variable_any _changed;
    std::string _bytes;
    std::optional<bool> _succeeded;
};

class Tunnel {
public:
    Tunnel(std::string_view server, FileDescriptor socket)
        : _server(server)
        , _socket(std::move(socket))
    {
    }

    void run(const std::stop_token& stop)
    {
        const std::stop_callback interrupt(stop, [this] { shutdown(_socket.number(), SHUT_RDWR); });
        if (!open(stop))
            return;
        while (const auto outgoing = awaitOutgoing()) {
            if (!exchange(*outgoing, stop))
                break;
        }
        HttpTransfer(post(nextPath("close"), {}), std::make_shared<Answer>()).detach();
    }

private:
    static constexpr int SHORTEST_REST_MS = 10;
    static constexpr int LONGEST_REST_MS = 250;
    static constexpr std::size_t MAX_SESSION_BYTES = 128;

    bool open(const std::stop_token& stop)
    {
        const auto answer = std::make_shared<Answer>();
        auto request = post("open/1", {});
        request.maxBodyBytes = MAX_SESSION_BYTES;
        const HttpTransfer transfer(std::move(request), answer);

        std::string body;
        for (std::string bytes; !(bytes = answer->take(stop)).empty();)
            body += bytes;
        _session = trim(body);

        // The name becomes part of every path, and an ordinary web server on this port answers with anything.
        const auto isPlain = [](char c) { return isLetter(c) || isDigit(c) || contains("-_+=", {&c, 1}); };
        return answer->succeeded() && !_session.empty() && std::ranges::all_of(_session, isPlain);
    }

    /// Empty when it is time to ask for news, and nothing once the socket is closed.
    std::optional<std::string> awaitOutgoing() const
    {
        pollfd readable{.fd = _socket.number(), .events = POLLIN};
        if (poll(&readable, 1, _restMs) <= 0)
            return std::string();
        std::array<char, 16 << 10> buffer;
        const auto size = recv(_socket.number(), buffer.data(), buffer.size(), 0);
        return size > 0 ? std::optional(std::string(buffer.data(), size)) : std::nullopt;
    }

    bool exchange(const std::string& outgoing, const std::stop_token& stop)
    {
        const auto answer = std::make_shared<Answer>();
        const HttpTransfer transfer(post(nextPath(outgoing.empty() ? "idle" : "send"), outgoing), answer);

        bool isActive = !outgoing.empty();
        // The first byte advises how often to ask. What arrives is the better guide.
        std::size_t skipped = 1;
        for (std::string bytes; !(bytes = answer->take(stop)).empty(); skipped = 0) {
            const auto incoming = std::string_view(bytes).substr(skipped);
            isActive |= !incoming.empty();
            if (send(_socket.number(), incoming.data(), incoming.size(), MSG_NOSIGNAL) < 0)
                break;
        }
        _restMs = isActive ? SHORTEST_REST_MS : std::min(2 * _restMs, LONGEST_REST_MS);
        return answer->succeeded();
    }

    std::string nextPath(const std::string& verb) { return verb + '/' + _session + '/' + std::to_string(++_sequence); }

    HttpRequest post(const std::string& path, const std::string& body) const
    {
        return {.url = "http://" + _server + '/' + path,
            .method = HttpMethod::Post,
            .headers = {{"Content-Type", "application/x-fcs"}, {"Cache-Control", "no-cache"}},
            .body = body.empty() ? std::string(1, '\0') : body};
    }

    std::string _server;
    FileDescriptor _socket;
    std::string _session;
    std::uint64_t _sequence = 0;
    int _restMs = SHORTEST_REST_MS;
};

} // namespace

RtmpCarrier openTunnel(std::string_view server)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return {};
    const auto run = [tunnel = std::make_shared<Tunnel>(server, FileDescriptor(ends[1]))](
                         const std::stop_token& stop) { tunnel->run(stop); };
    return {FileDescriptor(ends[0]), Worker("rtmp tunnel", run)};
}

} // namespace runtime
