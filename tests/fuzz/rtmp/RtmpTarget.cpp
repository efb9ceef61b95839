/*
 * Feeds arbitrary bytes to three layers of the RTMP code: the AMF codec, the chunk reader on a
 * real socket pair, and a whole connection with its stream. For the last, `Session` installs
 * itself as the media backend, so that the connection it opens gets links that send nothing. What
 * the server would say comes from the input, and `deliver` hands it to the listener that the link
 * left in its `Line`. Time is virtual, and is settled after each step.
 */
#include "fuzz/Target.h"
#include "runtime/base/ByteReader.h"
#include "runtime/base/Text.h"
#include "runtime/media/Amf.h"
#include "runtime/media/MediaBackend.h"
#include "runtime/media/MediaConnection.h"
#include "runtime/media/MediaStream.h"
#include "runtime/media/rtmp/RtmpSession.h"
#include "runtime/media/rtmp/RtmpWire.h"
#include "support/ScriptedRenderer.h"
#include "support/VirtualTime.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

namespace fuzz {

using namespace runtime;

namespace {

void readAmf(std::string_view bytes)
{
    List values;
    try {
        values = decodeAmf(bytes);
    } catch (const MalformedData&) {
        return;
    }
    // Compares the second encoding with the first and not with the input, since different bytes
    // may decode to the same values.
    const auto written = encodeAmf(values);
    EXPECT_EQ(encodeAmf(decodeAmf(written)), written);
}

void readChunks(std::string_view bytes)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    RtmpWire wire{FileDescriptor(ends[0])};
    // Nobody reads yet, so a blocking send of more than the socket holds would wait for ever; what
    // does not fit is dropped. The temporary descriptor is gone after this statement, before the
    // first read.
    send(FileDescriptor(ends[1]).number(), bytes.data(), bytes.size(), MSG_DONTWAIT);
    const auto readToTheEnd = [&wire] {
        for (;;)
            wire.readChunk();
    };
    // The loop has no other way out, so both bad data and the end of the data must surface as a
    // `runtime_error`.
    EXPECT_THROW(readToTheEnd(), std::runtime_error);
}

/// The server's end of a link.
struct Line {
    RtmpLink::Listener listener;
    std::uint32_t bytesSent = 0;
};

class DeafLink final : public RtmpLink {
public:
    explicit DeafLink(Line& line)
        : _line(line)
    {
    }
    // The `Line` outlives its link. With the listener cleared, a message that is addressed to this
    // link later finds an empty function and is dropped.
    ~DeafLink() override { _line.listener = {}; }

    void send(RtmpMessage) override {}
    void setListener(Listener listener) override { _line.listener = std::move(listener); }
    void setReading(bool) override {}
    std::uint32_t bytesRead() const override { return _line.bytesSent; }
    BurstMeter::Amount takeBursts() override { return {}; }

private:
    Line& _line;
};

/// A viewer whose server says whatever the input says. A step is a message's type, a byte whose low half is its
/// stream and whose high half is its connection, its time, and its body. Types from `WAIT` on are the viewer's acts.
class Session final : private MediaBackend {
public:
    Session() { _connection->connect("rtmp://cdn/app", {}); }

    // The stream is closed before the connection that it was made on, and both while the clock and
    // the backend are still there.
    ~Session()
    {
        if (_stream)
            _stream->close();
        _connection->close();
    }

    void take(std::string_view step)
    {
        constexpr std::size_t HEADER_BYTES = 6;
        if (step.size() < HEADER_BYTES)
            return;
        ByteReader reader(step);
        const auto type = reader.u8();
        const auto address = reader.u8();
        const auto timeMs = reader.u32();
        // With the address 0x21, a message goes to connection 2, stream 1. An act makes no use of
        // the address.
        if (type >= WAIT)
            act(type, timeMs);
        else
            deliver(address / 16, {RtmpMessage::Type{type}, address % 16u, timeMs, std::string(reader.rest())});
        _clock.settle();

        // Until the input has brought the connection up there is no stream, and acts other than
        // `WAIT` do nothing. The check follows `settle()`, so that it sees what the step just
        // caused.
        if (!_stream && _connection->connected()) {
            _stream = make<MediaStream>(_connection);
            _stream->play("low");
        }
    }

private:
    enum Act { WAIT = 0x80, SEEK, PAUSE, RESUME, SWITCH };

    void act(int type, std::uint32_t timeMs)
    {
        // The remainder keeps a wait under 16 seconds: 20'000 becomes 4'000 ms.
        if (type == WAIT)
            _clock.advance(Milliseconds(timeMs % 16'000));
        if (!_stream)
            return;
        if (type == SEEK)
            _stream->seek(timeMs / 1000.0);
        else if (type == PAUSE)
            _stream->pause();
        else if (type == RESUME)
            _stream->resume();
        else if (type == SWITCH)
            _stream->play2({.streamName = numberText(timeMs)});
        // The result is dropped; the call is made to run in whatever state the act has left.
        _stream->info();
    }

    void deliver(std::size_t connection, RtmpMessage message)
    {
        if (connection >= _lines.size())
            return;
        _lines[connection].bytesSent += message.body.size();
        // Calls a copy, because the message may make the session drop its link, whose destructor
        // clears the stored listener while it would still be running.
        if (const auto onMessage = _lines[connection].listener.onMessage)
            onMessage(std::move(message));
    }

    std::shared_ptr<ITransport> connect(
        std::string_view address, const List& arguments, std::weak_ptr<ITransportHost> host) override
    {
        return make<RtmpSession>(RtmpAddress::parse(address).value(), arguments, host,
            [this](const RtmpAddress&, RtmpLink::Listener listener) {
                return std::make_unique<DeafLink>(_lines.emplace_back(Line{std::move(listener)}));
            });
    }

    std::shared_ptr<IStreamSource> createFileSource(std::weak_ptr<IStreamHost>) override { return nullptr; }
    std::shared_ptr<ISoundFile> openSound(std::string_view, std::weak_ptr<ISoundFileHost>) override { return nullptr; }
    std::shared_ptr<IRenderer> createRenderer() override { return make<support::ScriptedRenderer>(); }

    // A deque, since adding at its end leaves references to the older elements valid, and each
    // link holds one. The index is the connection number that a step gives, in the order of
    // opening.
    std::deque<Line> _lines;
    support::VirtualTime _clock;
    // Declared before the connection, so that the backend is installed first and taken away last.
    Replacement<MediaBackend> _installed{*this};
    std::shared_ptr<MediaConnection> _connection = make<MediaConnection>();
    std::shared_ptr<MediaStream> _stream;
};

/// The first byte says what follows: "A" for AMF, "C" for chunks, and else the steps of a session.
class RtmpTarget final : public Target {
    void run(std::string_view input) override
    {
        if (input.starts_with('A'))
            return readAmf(input.substr(1));
        if (input.starts_with('C'))
            return readChunks(input.substr(1));
        Session session;
        for (const auto& step : split(input, SEPARATOR))
            session.take(step);
    }
};

} // namespace

const char* const Target::FOLDER = "rtmp";

std::unique_ptr<Target> Target::create()
{
    return std::make_unique<RtmpTarget>();
}

} // namespace fuzz
