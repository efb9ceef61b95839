/*
 * Answers real HTTP requests with the replies a test has scripted. The library's threads call
 * `answer`, which records the request, finds its handler, runs it and leaves the body to
 * `sendPiece`, one piece at a time. One mutex guards the routes, the recorded requests and the two
 * flags, and one condition variable wakes the senders that stall or pace themselves. To shut down,
 * the senders are woken first, then the listener stops, then open connections are cut, and last
 * the thread is joined.
 */
#include "support/TestServer.h"

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <ranges>

namespace support {

namespace {

constexpr std::size_t PIECE_BYTES = 16 << 10;
constexpr std::size_t PIECES_PER_SECOND = 50;
/// A connection holds its thread for as long as it is kept alive.
constexpr std::size_t THREADS = 32;
constexpr std::time_t KEEP_ALIVE_SECONDS = 1;
// Long, so that a client that stops reading for a while is not dropped by the server.
constexpr std::time_t PATIENCE_SECONDS = 300;
constexpr auto NEVER = std::numeric_limits<std::size_t>::max();

bool matches(std::string_view pattern, std::string_view path)
{
    return pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
}

// A header that came more than once gets an entry for each time.
TestServer::Request recordOf(const httplib::Request& request)
{
    TestServer::Request record{request.method, request.target, {}, request.body, request.remote_port};
    for (const auto& [name, value] : request.headers)
        record.headers.push_back({name, value});
    return record;
}

/// Leaves the library only a range that it should honour, cut to the body, and gives the status.
int settleRanges(httplib::Ranges& ranges, const TestServer::Reply& reply)
{
    // With no range, several ranges, or a reply that is not a plain 200, the list is emptied and
    // the whole body goes out under the reply's own status.
    if (ranges.size() != 1 || !reply.honoursRanges || reply.status != 200) {
        ranges.clear();
        return reply.status;
    }
    // Signed, because the library marks an absent bound with -1. For a body of 1000 bytes,
    // 900-1999 becomes 900-999, an open end stays -1, and a start at 1000 is a 416.
    const auto length = static_cast<std::ptrdiff_t>(reply.length());
    auto& [first, last] = ranges.front();
    if (first >= length) {
        ranges.clear();
        return 416;
    }
    last = std::min(last, length - 1);
    return 206;
}

} // namespace

class TestServer::Server {
public:
    Server()
    {
        const auto handler = [this](const auto& request, auto& response) { answer(request, response); };
        _http.Get(".*", handler).Post(".*", handler);
        // The library takes ownership of the raw pointer.
        _http.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(THREADS).release(); };
        _http.set_socket_options([](socket_t) {}); // By default it shares its port with any other server.
        _http.set_tcp_nodelay(true).set_keep_alive_max_count(NEVER).set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
        _http.set_write_timeout(PATIENCE_SECONDS);
        _port = _http.bind_to_any_port("127.0.0.1");
        if (_port < 0)
            throw std::runtime_error("the test server cannot listen");
        // Listening blocks until the stop, so it has a thread of its own. The port is already
        // bound by then and can be given out.
        _thread = std::jthread([this] { _http.listen_after_bind(); });
        // A stop before this would be lost.
        while (!_http.is_running())
            std::this_thread::yield();
    }

    // The flag comes first, so that stalled and paced senders give up instead of holding their
    // threads. The thread is joined after this body, once the connections have been cut.
    ~Server()
    {
        raise(_stopping);
        _http.stop();
        hangUp();
    }

    int port() const { return _port; }
    void releaseStalls() { raise(_stallsReleased); }

    void handle(std::string path, Handler handler)
    {
        const std::lock_guard lock(_mutex);
        _routes.emplace_back(std::move(path), std::make_shared<Handler>(std::move(handler)));
    }

    std::vector<Request> requests() const
    {
        const std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    // The flag changes under the mutex, or a sender that has just checked it and is about to wait
    // would miss the wake-up. Neither flag is ever lowered again.
    void raise(bool& flag)
    {
        const std::lock_guard lock(_mutex);
        flag = true;
        _changed.notify_all();
    }

    /// The library waits for idle and blocked connections, and does not tell which they are.
    void hangUp() const
    {
        // Goes through the process's own descriptors for sockets whose local end is this server's
        // port. A client in the same process has that port at its remote end, so it is left alone.
        // The sockets are shut down but not closed, since the library still owns the descriptors.
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int descriptor = std::stoi(entry.path().filename());
            sockaddr_in local{};
            socklen_t size = sizeof local;
            if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) == 0 && local.sin_family == AF_INET
                && ntohs(local.sin_port) == _port && local.sin_addr.s_addr == htonl(INADDR_LOOPBACK))
                shutdown(descriptor, SHUT_RDWR);
        }
    }

    // Records the request even if no route takes it, then looks from the newest route to the
    // oldest. The shared pointer keeps the handler alive after the lock is gone.
    std::shared_ptr<Handler> admit(const Request& request, const std::string& path)
    {
        const std::lock_guard lock(_mutex);
        _requests.push_back(request);
        for (const auto& [pattern, handler] : _routes | std::views::reverse) {
            if (matches(pattern, path))
                return handler;
        }
        return nullptr;
    }

    void answer(const httplib::Request& request, httplib::Response& response)
    {
        const auto record = recordOf(request);
        const auto handler = admit(record, request.path);
        // The handler runs without the lock, so it may call back into the server, and several may
        // run at once. The reply is shared with the content provider, which the library calls
        // after this method has returned.
        const auto reply = std::make_shared<const Reply>(handler ? (*handler)(record) : Reply{.status = 404});

        response.status = settleRanges(const_cast<httplib::Ranges&>(request.ranges), *reply);
        for (const auto& [name, value] : reply->headers)
            response.set_header(name, value);
        if (reply->length() == 0 || response.status == 416)
            return;
        response.set_content_provider(reply->length(), "application/octet-stream",
            [this, reply](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                return sendPiece(*reply, offset, length, sink);
            });
    }

    // The library calls this again from where the last piece ended, until the length is reached;
    // false breaks the connection off.
    bool sendPiece(const Reply& reply, std::size_t offset, std::size_t length, httplib::DataSink& sink)
    {
        // At 100000 bytes a second a piece is 100000 / 50 + 1 = 2001 bytes, about 20 ms apart. The
        // added 1 keeps pieces from being empty at rates below 50.
        length = std::min(length, reply.bytesPerSecond ? reply.bytesPerSecond / PIECES_PER_SECOND + 1 : PIECE_BYTES);
        // A piece ends right at a mark, so that a later call starts there. With a stall at 20000
        // the pieces are 16384 and 3616 bytes, and the third call waits. An unset mark compares as
        // less than any offset and limits nothing.
        for (const auto& mark : {reply.stallAt, reply.cutAt}) {
            if (mark > offset)
                length = std::min(length, *mark - offset);
        }

        std::unique_lock lock(_mutex);
        // Comes before the check for a cut, so a reply with both marks at one offset stalls first
        // and hangs up once released.
        if (reply.stallAt == offset)
            _changed.wait(lock, [this] { return _stopping || _stallsReleased; });
        if (reply.bytesPerSecond) {
            const runtime::Seconds pause(static_cast<double>(length) / static_cast<double>(reply.bytesPerSecond));
            _changed.wait_for(lock, pause, [this] { return _stopping; });
        }
        if (_stopping || reply.cutAt == offset)
            return false;
        // A write can block on a slow client, and would then hold up the other requests and the
        // shutdown.
        lock.unlock();
        // A piece does not cross from the body into the padding: the write stops at the body's
        // end, and the next call starts with the zeros.
        if (offset < reply.body.size())
            return sink.write(reply.body.data() + offset, std::min(length, reply.body.size() - offset));
        static const std::string zeros(PIECE_BYTES, '\0');
        return sink.write(zeros.data(), std::min(length, zeros.size()));
    }

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::pair<std::string, std::shared_ptr<Handler>>> _routes;
    std::vector<Request> _requests;
    bool _stallsReleased = false;
    bool _stopping = false;

    httplib::Server _http;
    int _port = 0;
    // Declared last, so it is joined before the members that its work uses are destroyed.
    std::jthread _thread;
};

TestServer::TestServer()
    : _server(std::make_unique<Server>())
{
}

// Defined here because the pointer can delete `Server` only where that class is complete.
TestServer::~TestServer() = default;

void TestServer::serve(std::string path, Reply reply)
{
    handle(std::move(path), [reply = std::move(reply)](const Request&) { return reply; });
}

void TestServer::handle(std::string path, Handler handler)
{
    _server->handle(std::move(path), std::move(handler));
}

void TestServer::releaseStalls()
{
    _server->releaseStalls();
}

int TestServer::port() const
{
    return _server->port();
}

std::string TestServer::url(std::string_view target) const
{
    return "http://127.0.0.1:" + std::to_string(port()) + std::string(target);
}

std::string TestServer::trustedHost() const
{
    return "www.ordwyn.localhost:" + std::to_string(port());
}

std::string TestServer::trustedUrl(std::string_view target) const
{
    return "http://" + trustedHost() + std::string(target);
}

std::vector<TestServer::Request> TestServer::requests() const
{
    return _server->requests();
}

std::vector<std::string> TestServer::targets() const
{
    std::vector<std::string> targets;
    for (const auto& request : requests())
        targets.push_back(request.target);
    return targets;
}

} // namespace support
