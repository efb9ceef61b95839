/*
 * Reads and writes binary numbers, texts and runs of bytes. All reads end in `ByteReader::bytes`,
 * the one place that checks the length and moves on. The writer puts the high byte first, which is
 * the reader's default order.
 */
#include "runtime/base/ByteReader.h"

#include <bit>
#include <utility>

namespace runtime {

std::int32_t ByteReader::s24()
{
    // Shifting up and back copies bit 23 into the high byte: FF FF FE becomes 0xFFFFFE00 and then
    // -2.
    return static_cast<std::int32_t>(u24() << 8) >> 8;
}

double ByteReader::f64()
{
    return std::bit_cast<double>(u64());
}

std::string_view ByteReader::bytes(std::uint64_t count)
{
    // Checked before anything moves, so a failed read leaves the position as it was.
    if (count > _rest.size())
        throw MalformedData("the data ends too early");
    const auto taken = _rest.substr(0, count);
    _rest.remove_prefix(count);
    return taken;
}

std::string_view ByteReader::terminatedText()
{
    // Without a zero byte `find` gives the largest possible number, so `bytes` throws.
    const auto text = bytes(_rest.find('\0'));
    skip(1);
    return text;
}

std::uint64_t ByteReader::unsignedOf(std::size_t byteCount)
{
    const auto digits = bytes(byteCount);
    std::uint64_t number = 0;
    for (std::size_t index = 0; index < byteCount; ++index) {
        // The bytes 01 02 give 258 in big-endian order and 513 in little-endian.
        const auto at = _order == ByteOrder::BIG ? index : byteCount - 1 - index;
        number = number << 8 | static_cast<std::uint8_t>(digits[at]);
    }
    return number;
}

ByteWriter& ByteWriter::f64(double number)
{
    return u64(std::bit_cast<std::uint64_t>(number));
}

ByteWriter& ByteWriter::bytes(std::string_view bytes)
{
    _written += bytes;
    return *this;
}

std::string ByteWriter::take()
{
    return std::exchange(_written, {});
}

ByteWriter& ByteWriter::unsignedOf(std::size_t byteCount, std::uint64_t number)
{
    while (byteCount-- > 0)
        _written += static_cast<char>(number >> 8 * byteCount);
    return *this;
}

} // namespace runtime
