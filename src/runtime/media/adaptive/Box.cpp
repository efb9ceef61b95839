/*
 * Cuts the next box off a reader, which is left just behind it; a size of 1 means that a 64-bit
 * size follows the type.
 */
#include "runtime/media/adaptive/Box.h"

namespace runtime {

Box readBox(ByteReader& reader)
{
    constexpr std::uint64_t TO_THE_END = 0;
    constexpr std::uint64_t WIDE = 1;

    const auto available = reader.remaining();
    std::uint64_t size = reader.u32();
    const auto type = reader.bytes(4);
    if (size == WIDE)
        size = reader.u64();
    else if (size == TO_THE_END)
        size = available;

    // 8 bytes, or 16 with the wide size. A box's size includes them.
    const auto headerSize = available - reader.remaining();
    if (size < headerSize)
        throw MalformedData("A box is smaller than its header");
    return {type, reader.bytes(size - headerSize)};
}

} // namespace runtime
