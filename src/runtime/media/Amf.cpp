/*
 * Converts between lists of runtime values and AMF0 bytes. The decoder reads values recursively
 * until the input ends and keeps each container under the index by which later references name it.
 * Weight and depth are added up along the way, so that a short input cannot unfold into a huge
 * structure. The encoder is a set of functions that call each other for nested values. It writes
 * no references, so a container that occurs twice is written out twice.
 */
#include "runtime/media/Amf.h"

#include "runtime/base/ByteReader.h"

#include <algorithm>

namespace runtime {

namespace {

// These are the marker bytes of the format itself and cannot be renumbered. Bytes without a name
// here are refused when read.
enum Marker : std::uint8_t {
    NUMBER = 0,
    BOOLEAN = 1,
    TEXT = 2,
    OBJECT = 3,
    NULL_VALUE = 5,
    UNDEFINED = 6,
    REFERENCE = 7,
    ASSOCIATIVE_ARRAY = 8,
    OBJECT_END = 9,
    STRICT_ARRAY = 10,
    DATE = 11,
    LONG_TEXT = 12,
    UNSUPPORTED = 13,
    XML_DOCUMENT = 15,
    TYPED_OBJECT = 16,
};

// Top-level values are at depth 0 and each container adds one. Depth 32 passes and 33 throws, in
// both directions.
constexpr int MAX_DEPTH = 32;
// The most that a 16-bit length can hold: a text of 65535 bytes is written in the short form, one
// of 65536 in the long form.
constexpr std::size_t MAX_SHORT_TEXT_BYTES = 0xFFFF;
/// Roughly the memory that one message may take. It leaves room for the keyframe index of a long programme.
constexpr std::size_t MAX_WEIGHT = 16 << 20;

class Decoder {
public:
    explicit Decoder(std::string_view bytes)
        : _reader(bytes)
    {
    }

    List readAll()
    {
        List values;
        while (!_reader.atEnd())
            values.push_back(readValue(0));
        return values;
    }

private:
    /// A list or record that later data may refer to. Its value is absent until it has been read whole.
    struct Container {
        Value value;
        // What was accounted for while its contents were read, nested containers included.
        std::size_t weight = 0;
        // How many levels its contents reach below it.
        int height = 0;
    };

    Value readValue(int depth)
    {
        // Even a value of a single byte in the input weighs as much as a Value in memory, so long
        // lists of tiny values are bounded too.
        account(sizeof(Value), depth);
        switch (const auto marker = _reader.u8()) {
        case NUMBER:
            return _reader.f64();
        case BOOLEAN:
            return _reader.u8() != 0;
        case TEXT:
            return readText(_reader.u16());
        case LONG_TEXT:
        case XML_DOCUMENT:
            return readText(_reader.u32());
        case NULL_VALUE:
            return nullptr;
        case UNDEFINED:
        case UNSUPPORTED:
            return {};
        case DATE:
            return readDate();
        case REFERENCE:
            return readReference(depth);
        case OBJECT:
        case ASSOCIATIVE_ARRAY:
        case TYPED_OBJECT:
        case STRICT_ARRAY:
            return readContainer(marker, depth);
        default:
            throw MalformedData("unknown AMF marker");
        }
    }

    std::string_view readText(std::size_t size)
    {
        // The size is accounted for before the bytes are read, so an excessive length is refused
        // at once.
        account(size, 0);
        return _reader.bytes(size);
    }

    double readDate()
    {
        const auto epochMs = _reader.f64();
        _reader.skip(2); // The zone, which writers leave at 0.
        return epochMs;
    }

    Value readReference(int depth)
    {
        const auto index = _reader.u16();
        // A container that is still being read has an absent value. Refusing it keeps a container
        // from holding itself, so decoded data has no cycles.
        if (index >= _containers.size() || _containers[index].value.isAbsent())
            throw MalformedData("AMF reference to nothing that is complete");

        // Whoever walks the result meets the container once more, so it counts once more.
        const auto& container = _containers[index];
        // A container of weight 1000 that is referred to three times adds 3000. One of height 2
        // met at depth 5 counts as reaching depth 7.
        account(container.weight, depth + container.height);
        return container.value;
    }

    Value readContainer(std::uint8_t marker, int depth)
    {
        // The place is taken before the contents are read, so an outer container gets a lower
        // index than those inside it. An index stays valid when nested containers make the vector
        // grow, where a reference would not.
        const auto index = _containers.size();
        _containers.emplace_back();
        const auto weightBefore = _weight;
        // Starting again from this depth measures this container alone: at depth 2, with its
        // deepest value at 5, its height is 3. The earlier maximum is merged back afterwards for
        // the enclosing container.
        const auto deepestBefore = std::exchange(_deepest, depth);

        auto value = marker == STRICT_ARRAY ? readList(depth + 1) : readRecord(marker, depth + 1);

        _containers[index] = {value, _weight - weightBefore, _deepest - depth};
        _deepest = std::max(_deepest, deepestBefore);
        return value;
    }

    Value readList(int depth)
    {
        List elements;
        // The count reserves no memory, so a wrong one costs nothing before elements are actually
        // read.
        for (auto count = _reader.u32(); count > 0; --count)
            elements.push_back(readValue(depth));
        return Value::list(std::move(elements));
    }

    Value readRecord(std::uint8_t marker, int depth)
    {
        if (marker == TYPED_OBJECT)
            _reader.skip(_reader.u16());
        else if (marker == ASSOCIATIVE_ARRAY)
            _reader.skip(4); // The count is only a hint, and often wrong.

        auto record = Value::record();
        // Some muxers leave out the end mark of the metadata's array.
        while (marker != ASSOCIATIVE_ARRAY || !_reader.atEnd()) {
            const auto key = readText(_reader.u16());
            // An empty key ends the record only when the end mark follows it. Otherwise it is an
            // ordinary key with a value.
            if (key.empty() && _reader.rest().starts_with(static_cast<char>(OBJECT_END))) {
                _reader.skip(1);
                break;
            }
            record.set(key, readValue(depth));
        }
        return record;
    }

    void account(std::size_t weight, int depth)
    {
        _weight += weight;
        _deepest = std::max(_deepest, depth);
        if (_weight > MAX_WEIGHT || depth > MAX_DEPTH)
            throw MalformedData("AMF data beyond its bounds");
    }

    ByteReader _reader;
    std::vector<Container> _containers;
    std::size_t _weight = 0;
    int _deepest = 0;
};

void writeValue(ByteWriter& writer, const Value& value, int depth);

void writeText(ByteWriter& writer, std::string_view text)
{
    if (text.size() > MAX_SHORT_TEXT_BYTES)
        writer.u8(LONG_TEXT).u32(text.size()).bytes(text);
    else
        writer.u8(TEXT).u16(text.size()).bytes(text);
}

void writeList(ByteWriter& writer, const List& list, int depth)
{
    writer.u8(STRICT_ARRAY).u32(list.size());
    for (const auto& element : list)
        writeValue(writer, element, depth);
}

void writeRecord(ByteWriter& writer, const Value& record, int depth)
{
    writer.u8(OBJECT);
    for (const auto& key : record.keys()) {
        // Unlike texts, keys have no long form to fall back on.
        if (key.size() > MAX_SHORT_TEXT_BYTES)
            throw TypeError("a key is too long for AMF");
        writer.u16(key.size()).bytes(key);
        writeValue(writer, record[key], depth);
    }
    // An empty key and the end mark close the record. A real empty key cannot be mistaken for
    // this, as no value written here starts with that mark.
    writer.u16(0).u8(OBJECT_END);
}

void writeValue(ByteWriter& writer, const Value& value, int depth)
{
    // This also stops a list or record that contains itself, which would otherwise recurse without
    // end.
    if (depth > MAX_DEPTH)
        throw TypeError("a value is nested too deeply for AMF");

    switch (value.kind()) {
    case Value::Kind::Absent:
        writer.u8(UNDEFINED);
        break;
    case Value::Kind::Null:
        writer.u8(NULL_VALUE);
        break;
    case Value::Kind::Boolean:
        writer.u8(BOOLEAN).u8(value.truthy());
        break;
    case Value::Kind::Number:
        // A date was decoded to a plain number, so it is written back as one.
        writer.u8(NUMBER).f64(value.toNumber());
        break;
    case Value::Kind::Text:
        writeText(writer, value.toText());
        break;
    case Value::Kind::List:
        writeList(writer, *value.asList(), depth + 1);
        break;
    case Value::Kind::Record:
        writeRecord(writer, value, depth + 1);
        break;
    }
}

} // namespace

List decodeAmf(std::string_view bytes)
{
    // Malformed input throws, so the values read before the fault are not returned either.
    return Decoder(bytes).readAll();
}

std::string encodeAmf(const List& values)
{
    ByteWriter writer;
    for (const auto& value : values)
        writeValue(writer, value, 0);
    return writer.take();
}

} // namespace runtime
