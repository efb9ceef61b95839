#include "runtime/media/rtmp/RtmpMessage.h"

#include "runtime/base/ByteReader.h"
#include "runtime/media/Amf.h"

namespace runtime {

RtmpMessage RtmpMessage::command(std::uint32_t streamId, const List& values)
{
    return {.type = Type::Command, .streamId = streamId, .body = encodeAmf(values)};
}

RtmpMessage RtmpMessage::control(Control event, std::initializer_list<std::uint32_t> numbers)
{
    ByteWriter writer;
    writer.u16(event);
    for (const auto number : numbers)
        writer.u32(number);
    return {.type = Type::UserControl, .body = writer.take()};
}

RtmpMessage RtmpMessage::number(Type type, std::uint32_t number)
{
    return {.type = type, .body = ByteWriter().u32(number).take()};
}

List RtmpMessage::values() const
{
    // The extended types put a format byte in front.
    const bool isExtended = type == Type::ExtendedCommand || type == Type::ExtendedData;
    return decodeAmf(std::string_view(body).substr(isExtended && body.starts_with('\0') ? 1 : 0));
}

} // namespace runtime
