#include "runtime/media/rtmp/RtmpLink.h"

#include "runtime/base/Log.h"
#include "runtime/base/Loop.h"
#include "runtime/media/rtmp/RtmpAddress.h"
#include "runtime/media/rtmp/RtmpCarrier.h"
#include "runtime/media/rtmp/RtmpWire.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <mutex>
#include <vector>

namespace runtime {

namespace {

/// What the loop and the link's thread share.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    explicit Exchange(RtmpLink::Listener listener)
        : _listener(std::move(listener))
    {
    }

    void send(RtmpMessage message)
    {
        const std::lock_guard lock(_mutex);
        _outgoing.push_back(std::move(message));
        wake();
    }

    void setReading(bool isReading)
    {
        const std::lock_guard lock(_mutex);
        if (std::exchange(_isReading, isReading) != isReading)
            wake();
    }

    std::uint32_t bytesRead() const
    {
        const std::lock_guard lock(_mutex);
        return _bytesRead;
    }

    BurstMeter::Amount takeBursts()
    {
        const std::lock_guard lock(_mutex);
        return _meter.take();
    }

    void setListener(RtmpLink::Listener listener) { _listener = std::move(listener); }
    void silence() { _listener = {}; }

    /// The life of the link's thread.
    void run(const RtmpAddress& address, const std::stop_token& stop)
    {
        try {
            const auto carrier = address.isTunnelled ? openTunnel(address.server) : openTcp(address.server, stop);
            if (!carrier.socket || !_wakeUp)
                throw std::runtime_error("the server is unreachable");
            converse(carrier.socket.number(), address.isEncrypted, stop);
        } catch (const std::exception& error) {
            _mailbox.post([self = shared_from_this(), reason = address.server + ": " + error.what()] {
                if (self->_listener.onClosed)
                    trace("RTMP link to " + reason);
                self->_listener.onClosed();
            });
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    /// The thread stops reading while the loop is this far behind.
    static constexpr std::size_t MAX_UNDELIVERED_BYTES = 1 << 20;

    void converse(int socket, bool isEncrypted, const std::stop_token& stop)
    {
        // librtmp closes its descriptor whenever it sees fit, so it gets one of its own.
        RtmpWire wire(FileDescriptor(fcntl(socket, F_DUPFD_CLOEXEC, 0)));
        const std::stop_callback interrupt(stop, [this, socket] {
            shutdown(socket, SHUT_RDWR);
            wake();
        });

        wire.shakeHands(isEncrypted);
        while (!stop.stop_requested()) {
            for (const auto& message : takeOutgoing())
                wire.write(message);
            if (!mayRead())
                rest(-1);
            else if (!wire.isBetweenMessages() || wire.hasBufferedInput() || isReadable(socket))
                read(wire);
            else
                rest(socket);
        }
    }

    void read(RtmpWire& wire)
    {
        const auto start = Clock::now();
        auto message = wire.readChunk();
        const auto span = Clock::now() - start;

        const std::lock_guard lock(_mutex);
        _meter.add(wire.bytesRead() - _bytesRead, span);
        _bytesRead = wire.bytesRead();
        if (!message)
            return;
        if (_incoming.empty())
            _mailbox.post([self = shared_from_this()] { self->deliver(); });
        _incomingBytes += sizeof(RtmpMessage) + message->body.size();
        _incoming.push_back(std::move(*message));
    }

    void deliver()
    {
        for (auto& message : takeIncoming())
            _listener.onMessage(std::move(message));
    }

    static bool isReadable(int socket)
    {
        pollfd input{.fd = socket, .events = POLLIN};
        return poll(&input, 1, 0) > 0;
    }

    /// Until the loop has news, or the socket has. -1 is no socket.
    void rest(int socket)
    {
        endBurst();
        pollfd inputs[]{{.fd = socket, .events = POLLIN}, {.fd = _wakeUp.number(), .events = POLLIN}};
        eventfd_t count = 0;
        if (poll(inputs, std::size(inputs), -1) > 0 && inputs[1].revents)
            eventfd_read(_wakeUp.number(), &count);
    }

    void endBurst()
    {
        const std::lock_guard lock(_mutex);
        _meter.endBurst();
    }

    void wake() const { eventfd_write(_wakeUp.number(), 1); }

    bool mayRead() const
    {
        const std::lock_guard lock(_mutex);
        return _isReading && _incomingBytes < MAX_UNDELIVERED_BYTES;
    }

    std::vector<RtmpMessage> takeOutgoing()
    {
        const std::lock_guard lock(_mutex);
        return std::exchange(_outgoing, {});
    }

    std::vector<RtmpMessage> takeIncoming()
    {
        const std::lock_guard lock(_mutex);
        if (std::exchange(_incomingBytes, 0) >= MAX_UNDELIVERED_BYTES)
            wake();
        return std::exchange(_incoming, {});
    }

    const Mailbox _mailbox = Loop::current().mailbox();
    const FileDescriptor _wakeUp{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    /// The loop's alone.
    RtmpLink::Listener _listener;

    mutable std::mutex _mutex;
    std::vector<RtmpMessage> _outgoing;
    std::vector<RtmpMessage> _incoming;
    std::size_t _incomingBytes = 0;
    bool _isReading = true;
    std::uint32_t _bytesRead = 0;
    BurstMeter _meter;
};

class SocketLink final : public RtmpLink {
public:
    SocketLink(const RtmpAddress& address, Listener listener)
        : _exchange(std::make_shared<Exchange>(std::move(listener)))
        , _worker("rtmp link", [exchange = _exchange, address](std::stop_token stop) { exchange->run(address, stop); })
    {
    }

    ~SocketLink() override { _exchange->silence(); }

    void send(RtmpMessage message) override { _exchange->send(std::move(message)); }
    void setListener(Listener listener) override { _exchange->setListener(std::move(listener)); }
    void setReading(bool isReading) override { _exchange->setReading(isReading); }
    std::uint32_t bytesRead() const override { return _exchange->bytesRead(); }
    BurstMeter::Amount takeBursts() override { return _exchange->takeBursts(); }

private:
    std::shared_ptr<Exchange> _exchange;
    Worker _worker;
};

} // namespace

std::unique_ptr<RtmpLink> RtmpLink::dial(const RtmpAddress& address, Listener listener)
{
    return std::make_unique<SocketLink>(address, std::move(listener));
}

} // namespace runtime
