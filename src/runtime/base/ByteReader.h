#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

/// Binary data is cut short, or breaks the rules of its format.
class MalformedData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The order of the bytes of a number: network formats are big-endian, the files of this machine's programs little.
enum class ByteOrder { BIG, LITTLE };

/// Walks over data that it does not own. All binary parsing goes through it: a read past the end throws
/// `MalformedData`, so a parser reads straight on and its caller catches once.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes, ByteOrder order = ByteOrder::BIG)
        : _rest(bytes)
        , _order(order)
    {
    }

    bool atEnd() const { return _rest.empty(); }
    std::size_t remaining() const { return _rest.size(); }
    /// What is left, without moving on.
    std::string_view rest() const { return _rest; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(unsignedOf(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(unsignedOf(2)); }
    std::uint32_t u24() { return static_cast<std::uint32_t>(unsignedOf(3)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(unsignedOf(4)); }
    std::uint64_t u64() { return unsignedOf(8); }
    std::int32_t s24();
    double f64();

    /// A view into the data.
    std::string_view bytes(std::uint64_t count);
    void skip(std::uint64_t count) { bytes(count); }
    /// The text before the next zero byte, which is passed too.
    std::string_view terminatedText();

private:
    std::uint64_t unsignedOf(std::size_t byteCount);

    std::string_view _rest;
    ByteOrder _order;
};

/// Builds what a `ByteReader` reads. A number that is too wide for its field loses its high bits.
class ByteWriter {
public:
    ByteWriter& u8(std::uint64_t number) { return unsignedOf(1, number); }
    ByteWriter& u16(std::uint64_t number) { return unsignedOf(2, number); }
    ByteWriter& u24(std::uint64_t number) { return unsignedOf(3, number); }
    ByteWriter& u32(std::uint64_t number) { return unsignedOf(4, number); }
    ByteWriter& u64(std::uint64_t number) { return unsignedOf(8, number); }
    ByteWriter& f64(double number);
    ByteWriter& bytes(std::string_view bytes);
    ByteWriter& terminatedText(std::string_view text) { return bytes(text).u8(0); }

    std::size_t size() const { return _written.size(); }
    /// Hands over all that was written, and starts again.
    std::string take();

private:
    ByteWriter& unsignedOf(std::size_t byteCount, std::uint64_t number);

    std::string _written;
};

} // namespace runtime
