#pragma once

#include "runtime/data/FileDescriptor.h"
#include "runtime/media/rtmp/RtmpMessage.h"

#include <map>
#include <memory>
#include <optional>

struct RTMP;
struct RTMPPacket;

namespace runtime {

/// librtmp's handshake, cipher and chunks on one socket, guarded against the input that librtmp would trust.
/// It blocks, and belongs to the thread that made it; shutting the socket down interrupts it. Whatever ends the
/// connection throws a `std::runtime_error`.
class RtmpWire {
public:
    /// Keeps SIGPIPE from the calling thread for good.
    explicit RtmpWire(FileDescriptor socket);
    RtmpWire(const RtmpWire&) = delete;
    RtmpWire& operator=(const RtmpWire&) = delete;
    ~RtmpWire();

    /// The client's side and the server's. A server that will not encrypt is refused when encryption is wanted.
    void shakeHands(bool wantsEncryption);
    void acceptHandshake();
    bool isEncrypted() const;

    void write(const RtmpMessage& message);
    /// Gives the message that the next chunk completes, if any. Those that only steer the chunks are not given.
    std::optional<RtmpMessage> readChunk();

    /// Bytes have left the socket but are not read yet, so waiting on the socket would miss them.
    bool hasBufferedInput() const;
    bool isBetweenMessages() const { return _unfinished.empty(); }
    /// Wraps around.
    std::uint32_t bytesRead() const;

private:
    /// A message of which some chunks have come. librtmp owns the body.
    struct Unfinished {
        char* body;
        std::uint32_t size;
        std::uint32_t bytesRead;
    };

    void expectContinuation(const RTMPPacket& packet);
    void noteUnfinished(int channel);
    void setIncomingChunkSize(std::uint32_t size);
    void abortMessage(std::uint32_t channel);

    std::unique_ptr<RTMP> _rtmp;
    /// By channel.
    std::map<int, Unfinished> _unfinished;
};

} // namespace runtime
