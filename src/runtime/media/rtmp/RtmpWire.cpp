#include "runtime/media/rtmp/RtmpWire.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/ScopeExit.h"
#include "runtime/media/rtmp/RtmpLibrary.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>

#include <algorithm>
#include <mutex>

namespace runtime {

namespace {

using Type = RtmpMessage::Type;

/// With the 16 MB that a header can claim, this bounds what a peer can make us hold.
constexpr std::size_t MAX_UNFINISHED_MESSAGES = 8;
constexpr std::uint32_t MAX_MESSAGE_BYTES = 0xFFFFFF;
constexpr std::uint32_t OUR_ACKNOWLEDGEMENT_WINDOW = 2'500'000;
constexpr int CONTROL_CHANNEL = 2;
constexpr int CONNECTION_CHANNEL = 3;
constexpr int STREAM_CHANNEL = 8;

void require(bool holds, const char* otherwise)
{
    if (!holds)
        throw std::runtime_error(otherwise);
}

void initialise(RTMP& rtmp)
{
    // The first RTMP_Init fills globals without a lock, and the log would print addresses with their tokens.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    static std::once_flag silenced;
    std::call_once(silenced, librtmp().RTMP_LogSetCallback, [](int, const char*, va_list) {});
    librtmp().RTMP_Init(&rtmp);
}

/// librtmp sends without MSG_NOSIGNAL. A blocked signal stays with its thread, and ends with it.
void blockBrokenPipeSignal()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

/// A server that answers in several small writes holds all but the first back until that is acknowledged, which the
/// system puts off for 40 ms after we have sent something. The setting lasts only until we send again.
void acknowledgeAtOnce(int socket)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

/// A message in librtmp's form, which needs room for a header in front of the body, and overwrites the body.
class OutgoingPacket {
public:
    explicit OutgoingPacket(const RtmpMessage& message)
        : _storage(std::string(RTMP_MAX_HEADER_SIZE, '\0') + message.body)
    {
        require(message.body.size() <= MAX_MESSAGE_BYTES, "a message is too long");
        const int commandChannel = message.streamId == 0 ? CONNECTION_CHANNEL : STREAM_CHANNEL;
        _packet.m_nChannel = message.type <= Type::PeerBandwidth ? CONTROL_CHANNEL : commandChannel;
        _packet.m_headerType = RTMP_PACKET_SIZE_LARGE;
        _packet.m_packetType = static_cast<std::uint8_t>(message.type);
        _packet.m_nTimeStamp = message.timeMs;
        _packet.m_nInfoField2 = static_cast<std::int32_t>(message.streamId);
        _packet.m_nBodySize = static_cast<std::uint32_t>(message.body.size());
        _packet.m_body = _storage.data() + RTMP_MAX_HEADER_SIZE;
    }

    RTMPPacket* get() { return &_packet; }

private:
    std::string _storage;
    RTMPPacket _packet{};
};

} // namespace

RtmpWire::RtmpWire(FileDescriptor socket)
    : _rtmp(std::make_unique<RTMP>())
{
    blockBrokenPipeSignal();
    initialise(*_rtmp);
    _rtmp->m_sb.sb_socket = socket.release();
}

RtmpWire::~RtmpWire()
{
    librtmp().RTMP_Close(_rtmp.get());
}

void RtmpWire::shakeHands(bool wantsEncryption)
{
    _rtmp->Link.protocol = wantsEncryption ? RTMP_PROTOCOL_RTMPE : RTMP_PROTOCOL_RTMP;
    // librtmp insists on sending a first message. This one gives nothing away if the server has not encrypted.
    OutgoingPacket first(RtmpMessage::number(Type::AcknowledgementWindow, OUR_ACKNOWLEDGEMENT_WINDOW));
    require(librtmp().RTMP_Connect1(_rtmp.get(), first.get()), "the handshake failed");
    require(isEncrypted() == wantsEncryption, "the server does not encrypt");
}

void RtmpWire::acceptHandshake()
{
    require(librtmp().RTMP_Serve(_rtmp.get()), "the handshake failed");
}

bool RtmpWire::isEncrypted() const
{
    return _rtmp->Link.rc4keyIn != nullptr;
}

void RtmpWire::write(const RtmpMessage& message)
{
    OutgoingPacket packet(message);
    require(librtmp().RTMP_SendPacket(_rtmp.get(), packet.get(), false), "the peer has gone");
    acknowledgeAtOnce(_rtmp->m_sb.sb_socket);
}

std::optional<RtmpMessage> RtmpWire::readChunk()
{
    RTMPPacket packet{};
    if (!librtmp().RTMP_ReadPacket(_rtmp.get(), &packet)) {
        // The body of a first chunk is ours. That of a later one is still librtmp's, or already freed.
        const auto begun = _unfinished.find(packet.m_nChannel);
        if (begun == _unfinished.end() || begun->second.body != packet.m_body)
            librtmp().RTMPPacket_Free(&packet);
        throw std::runtime_error("the peer has gone");
    }

    const ScopeExit freeBody([&packet] { librtmp().RTMPPacket_Free(&packet); });
    expectContinuation(packet);
    if (!RTMPPacket_IsReady(&packet)) {
        noteUnfinished(packet.m_nChannel);
        return std::nullopt;
    }

    RtmpMessage message{.type = static_cast<Type>(packet.m_packetType),
        .streamId = static_cast<std::uint32_t>(packet.m_nInfoField2),
        .timeMs = packet.m_nTimeStamp,
        .body = std::string(std::string_view(packet.m_body, packet.m_nBodySize))};
    if (message.type == Type::ChunkSize)
        setIncomingChunkSize(ByteReader(message.body).u32());
    else if (message.type == Type::Abort)
        abortMessage(ByteReader(message.body).u32());
    else
        return message;
    return std::nullopt;
}

bool RtmpWire::hasBufferedInput() const
{
    return _rtmp->m_sb.sb_size > 0;
}

std::uint32_t RtmpWire::bytesRead() const
{
    return static_cast<std::uint32_t>(_rtmp->m_nBytesIn);
}

/// When a header in mid-message claims a greater size, librtmp goes on filling the old, smaller body. The chunk
/// with that header still fits, since the old message was longer than a chunk; the next one must never be read.
void RtmpWire::expectContinuation(const RTMPPacket& packet)
{
    const auto entry = _unfinished.extract(packet.m_nChannel);
    if (entry.empty())
        return;

    const auto& begun = entry.mapped();
    const auto* body = packet.m_body ? packet.m_body : _rtmp->m_vecChannelsIn[packet.m_nChannel]->m_body;
    if (body != begun.body) {
        RTMPPacket forgotten{.m_body = begun.body};
        librtmp().RTMPPacket_Free(&forgotten);
    }
    require(body == begun.body && packet.m_nBodySize == begun.size && packet.m_nBytesRead > begun.bytesRead,
        "a message starts inside another");
}

void RtmpWire::noteUnfinished(int channel)
{
    const auto& kept = *_rtmp->m_vecChannelsIn[channel];
    _unfinished[channel] = {kept.m_body, kept.m_nBodySize, kept.m_nBytesRead};
    require(_unfinished.size() <= MAX_UNFINISHED_MESSAGES, "too many messages at once");
}

void RtmpWire::setIncomingChunkSize(std::uint32_t size)
{
    size = std::min(size, MAX_MESSAGE_BYTES);
    // `expectContinuation` relies on a chunk fitting into every body that is being filled.
    const auto holdsAChunk = [size](const auto& entry) { return entry.second.size >= size; };
    require(size > 0 && std::ranges::all_of(_unfinished, holdsAChunk), "the chunk size is unusable");
    _rtmp->m_inChunkSize = static_cast<int>(size);
}

void RtmpWire::abortMessage(std::uint32_t channel)
{
    if (!_unfinished.erase(static_cast<int>(channel)))
        return;
    auto* kept = _rtmp->m_vecChannelsIn[channel];
    librtmp().RTMPPacket_Free(kept);
    kept->m_nBytesRead = 0;
}

} // namespace runtime
