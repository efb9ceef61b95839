#pragma once

#include "runtime/base/Value.h"

#include <cstdint>
#include <string>

namespace runtime {

/// One whole message, above the chunks that carried it.
struct RtmpMessage {
    enum class Type : std::uint8_t {
        ChunkSize = 1,
        Abort = 2,
        Acknowledgement = 3,
        UserControl = 4,
        AcknowledgementWindow = 5,
        PeerBandwidth = 6,
        Audio = 8,
        Video = 9,
        ExtendedData = 15,
        ExtendedCommand = 17,
        Data = 18,
        Command = 20,
        Aggregate = 22,
    };

    /// What a `UserControl` message starts with.
    enum Control : std::uint16_t { STREAM_END = 1, BUFFER_LENGTH = 3, STREAM_IS_RECORDED = 4, PING = 6, PONG = 7 };

    /// The values are the name, the transaction's number, a command object or null, and the arguments.
    static RtmpMessage command(std::uint32_t streamId, const List& values);
    static RtmpMessage control(Control event, std::initializer_list<std::uint32_t> numbers);
    /// One of the connection's messages that hold a single number.
    static RtmpMessage number(Type type, std::uint32_t number);

    /// Of a command or data message. Throws `MalformedData`.
    List values() const;

    Type type = Type::Command;
    /// 0 is the connection itself.
    std::uint32_t streamId = 0;
    /// Wraps around.
    std::uint32_t timeMs = 0;
    std::string body;
};

} // namespace runtime
