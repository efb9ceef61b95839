/*
 * Relays each client to port 1935 of the server, over a connection opened for it. If the first
 * byte asks for the plain handshake, bytes pass as they are or with the faults that the test has
 * set; otherwise messages are read and written again. HTTP posts are unpacked into connections to
 * the relay's own listener, so tunnelled clients take the same two paths. The fault settings are
 * atomics that open connections read again as they go.
 */
#include "support/RtmpProxy.h"

#include "runtime/base/Text.h"
#include "runtime/media/rtmp/RtmpCarrier.h"
#include "runtime/media/rtmp/RtmpWire.h"
#include "support/LoopbackListener.h"
#include "support/TestServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <deque>
#include <random>

using namespace runtime;

namespace support {

namespace {

constexpr int RTMP_PORT = 1935;
constexpr char PLAIN_HANDSHAKE = 3;
constexpr std::size_t SEGMENT_BYTES = 1460;
constexpr std::size_t LUMP_BYTES = 64 << 10;

/// Which of the two have something to read. -1 is no socket.
std::array<bool, 2> awaitInput(int first, int second, int limitMs)
{
    pollfd inputs[]{{.fd = first, .events = POLLIN}, {.fd = second, .events = POLLIN}};
    // Any event counts, hang-up and error too, so that the read that follows meets the end of a
    // connection. `poll` skips a negative descriptor, and a negative limit waits without end.
    poll(inputs, 2, limitMs);
    return {inputs[0].revents != 0, inputs[1].revents != 0};
}

FileDescriptor duplicate(int socket)
{
    // Close-on-exec keeps a program that the test starts meanwhile from holding the connection
    // open.
    return FileDescriptor(fcntl(socket, F_DUPFD_CLOEXEC, 0));
}

} // namespace

class RtmpProxy::Relay {
public:
    Relay(std::string_view host, const std::optional<std::string>& ownAddress)
        : _upstream(std::string(host) + ":" + std::to_string(RTMP_PORT))
        , _listener([this](int client) { serve(client); }, ownAddress.value_or("127.0.0.1"), ownAddress ? RTMP_PORT : 0)
    {
    }

    LoopbackListener& listener() { return _listener; }

    std::atomic<std::size_t> bytesPerSecond = 0;
    std::atomic<bool> isSilent = false;
    std::atomic<std::size_t> garbleOneIn = 0;
    std::atomic<int> encryptedConnections = 0;

private:
    using Clock = std::chrono::steady_clock;

    void serve(int client)
    {
        const auto upstream = openTcp(_upstream, {});
        char version = 0;
        // The byte is only peeked at, so the chosen path still finds the whole handshake in the
        // socket.
        if (!upstream.socket || recv(client, &version, 1, MSG_PEEK) != 1)
            return;
        if (version == PLAIN_HANDSHAKE)
            relayBytes(client, upstream.socket.number());
        else
            relayMessages(client, upstream.socket.number());
    }

    void relayBytes(int client, int server)
    {
        std::minstd_rand random;
        for (auto lineIsFree = Clock::now();;) {
            // The 20 ms limit lets a change of `isSilent` take effect on an idle line. While
            // silent, the server's data waits unread.
            const auto [fromClient, fromServer] = awaitInput(client, isSilent ? -1 : server, 20);
            if (fromClient)
                sendAll(server, receiveSome(client, LUMP_BYTES));
            if (!fromServer)
                continue;

            const std::size_t rate = bytesPerSecond;
            auto bytes = receiveSome(server, rate ? SEGMENT_BYTES : LUMP_BYTES);
            // Each segment books the line for its own length: 1460 bytes at 146,000 a second take
            // 10 ms.
            if (rate) {
                // A little credit makes up for oversleeping.
                lineIsFree = std::max(lineIsFree, Clock::now() - 2ms) + 1'000'000'000ns * bytes.size() / rate;
                std::this_thread::sleep_until(lineIsFree);
            }
            // The generator starts from its default seed, so each connection draws the same
            // series. A value of 1 replaces every byte.
            if (const std::size_t oneIn = garbleOneIn) {
                for (auto& byte : bytes)
                    byte = random() % oneIn == 0 ? static_cast<char>(random()) : byte;
            }
            sendAll(client, bytes);
        }
    }

    void relayMessages(int client, int server)
    {
        RtmpWire front(duplicate(client));
        front.acceptHandshake();
        encryptedConnections += front.isEncrypted();
        RtmpWire back(duplicate(server));
        back.shakeHands(false);

        const auto forward = [](RtmpWire& from, RtmpWire& to) {
            if (const auto message = from.readChunk())
                to.write(*message);
        };
        for (;;) {
            // Bytes that a wire has already taken from its socket no longer wake `poll`, so when
            // there are some, the call only looks and does not wait.
            const bool hasBuffered = front.hasBufferedInput() || back.hasBufferedInput();
            const auto [fromClient, fromServer] = awaitInput(client, server, hasBuffered ? 0 : -1);
            if (fromClient || front.hasBufferedInput())
                forward(front, back);
            if (fromServer || back.hasBufferedInput())
                forward(back, front);
        }
    }

    std::string _upstream;
    // Declared after all that `serve` uses, so it is built last and destroyed first.
    LoopbackListener _listener;
};

/// Unpacks HTTP posts into connections to the relay.
class RtmpProxy::Tunnel {
public:
    explicit Tunnel(std::string relay)
        : _relay(std::move(relay))
    {
        _http.handle("/*", [this](const TestServer::Request& request) { return answer(request); });
    }

    const TestServer& http() const { return _http; }

private:
    struct Session {
        RtmpCarrier carrier;
        int sequence = 0;
    };

    TestServer::Reply answer(const TestServer::Request& request)
    {
        const std::lock_guard lock(_mutex);
        if (request.method != "POST" || findHeader(request.headers, "Content-Type") != "application/x-fcs")
            return {.status = 400};
        if (request.target == "/open/1") {
            _sessions.push_back({openTcp(_relay, {})});
            // The number is the index in `_sessions`. Nothing is removed there, so it stays valid
            // after a close.
            return {.body = std::to_string(_sessions.size() - 1) + "\n"};
        }

        const auto path = split(request.target, "/");
        auto& session = _sessions.at(std::stoul(path.at(2)));
        const int socket = session.carrier.socket.number();
        // Posts must come in order: "/send/0/1" is the first of session 0, then "/send/0/2".
        if (std::stoi(path.at(3)) != ++session.sequence)
            return {.status = 400};
        try {
            if (path[1] == "send")
                sendAll(socket, request.body);
            else if (path[1] == "close")
                shutdown(socket, SHUT_RDWR);
            // The leading byte keeps the answer from being empty when the server has sent nothing,
            // as this does not wait for data.
            return {.body = "\x01" + (awaitInput(socket, -1, 0)[0] ? receiveSome(socket, 4 * LUMP_BYTES) : "")};
        } catch (const std::runtime_error&) {
            return {.status = 404};
        }
    }

    std::string _relay;
    std::mutex _mutex;
    std::deque<Session> _sessions;
    TestServer _http;
};

// The relay comes first because the tunnel needs the address that its listener took.
RtmpProxy::RtmpProxy(std::string_view host, const std::optional<std::string>& ownAddress)
    : _relay(std::make_unique<Relay>(host, ownAddress))
    , _tunnel(std::make_unique<Tunnel>(_relay->listener().server()))
{
}

RtmpProxy::~RtmpProxy() = default;

std::string RtmpProxy::url(std::string_view scheme, std::string_view application) const
{
    // "rtmpt" and "rtmpte" go to the HTTP port, "rtmp" and "rtmpe" straight to the relay.
    const auto server = scheme.starts_with("rtmpt") ? "127.0.0.1:" + std::to_string(_tunnel->http().port())
                                                    : _relay->listener().server();
    return std::string(scheme) + "://" + server + '/' + std::string(application);
}

int RtmpProxy::encryptedConnections() const
{
    return _relay->encryptedConnections;
}

int RtmpProxy::tunnelPosts() const
{
    return static_cast<int>(_tunnel->http().requests().size());
}

void RtmpProxy::throttle(std::size_t bytesPerSecond)
{
    _relay->bytesPerSecond = bytesPerSecond;
}

void RtmpProxy::setSilent(bool isSilent)
{
    _relay->isSilent = isSilent;
}

void RtmpProxy::garble(std::size_t oneIn)
{
    _relay->garbleOneIn = oneIn;
}

void RtmpProxy::dropConnections()
{
    _relay->listener().dropConnections();
}

} // namespace support
