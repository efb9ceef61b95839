/*
 * Checks the byte reader and writer and the AMF coding by comparing exact bytes and readable
 * descriptions. Tables spell the bytes as hex, bytesOf turns them into a string, and decodeAmf and
 * describe turn that into text, so one line shows a whole nested value. Input to be refused must
 * end in MalformedData.
 */
#include "runtime/media/Amf.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Text.h"

#include <gtest/gtest.h>

using namespace runtime;

namespace {

std::string bytesOf(std::string_view hex)
{
    return fromHex(replaceAll(hex, " ", "")).value();
}

std::string repeated(std::string_view hex, int count)
{
    std::string result;
    while (count-- > 0)
        result += hex;
    return result;
}

TEST(ByteReader, ReadsWhatWasWrittenAndNoFurther)
{
    const auto bytes = ByteWriter().u16(0xFE01).u24(-2).u64(0x8000'0000'0000'0001).terminatedText("a").u8('b').take();
    EXPECT_EQ(toHex(bytes), "fe01fffffe8000000000000001610062");

    ByteReader reader(bytes);
    EXPECT_EQ(reader.u16(), 0xFE01);
    EXPECT_EQ(reader.s24(), -2);
    EXPECT_EQ(reader.u64(), 0x8000'0000'0000'0001);
    EXPECT_EQ(reader.terminatedText(), "a");
    EXPECT_THROW(reader.terminatedText(), MalformedData);
    EXPECT_THROW(reader.u16(), MalformedData);
}

TEST(Amf, WritesAndReadsEveryKindOfValue)
{
    const List values{"a", 1.5, true, nullptr, {}, Value::record({{"k", Value::list({false})}})};
    const auto bytes = encodeAmf(values);

    EXPECT_EQ(bytes, bytesOf("02000161 003ff8000000000000 0101 05 06 03 00016b 0a00000001 0100 000009"));
    EXPECT_EQ(describe(decodeAmf(bytes)), describe(values));

    // 70,000 characters exceed 65,535, the most that the two-byte length used for "a" above can
    // state, so this text needs a longer form.
    const Value longText = std::string(70'000, 'x');
    EXPECT_EQ(decodeAmf(encodeAmf({longText})).at(0), longText);
}

TEST(Amf, ReadsTheFormsThatOnlyOthersWrite)
{
    // In the first case the count is 0x63, 99, yet one entry follows; in the last, 070000 repeats
    // the first list.
    const std::pair<const char*, const char*> cases[]{
        {"08 00000063 00016b 05 000009", "[{k: null}]"},
        {"08 00000001 00016b 05", "[{k: null}]"},
        {"10 000154 00016b 05 000009", "[{k: null}]"},
        {"0b 4000000000000000 0000", "[2]"},
        {"0a00000001 05 070000", "[[null], [null]]"},
    };
    for (const auto& [hex, expected] : cases)
        EXPECT_EQ(describe(decodeAmf(bytesOf(hex))), expected);
}

TEST(Amf, RefusesBrokenAndHostileData)
{
    // Each new list refers twice to the one before, so 280 bytes unfold into 2^25, over 33
    // million, references to the empty first list.
    ByteWriter doubling;
    doubling.bytes(bytesOf("0a00000000"));
    for (int index = 0; index < 25; ++index)
        doubling.u8(10).u32(2).u8(7).u16(index).u8(7).u16(index);

    // No list is nested in these bytes, but following the references leads 100 lists down.
    ByteWriter chain;
    chain.bytes(bytesOf("0a00000000"));
    for (int index = 0; index < 100; ++index)
        chain.u8(10).u32(1).u8(7).u16(index);

    const std::pair<const char*, std::string> cases[]{
        {"cut short", bytesOf("03 00016b 05")},
        {"unknown marker", bytesOf("63")},
        {"false count", bytesOf("0a ffffffff 05")},
        {"contains itself", bytesOf("03 00016b 070000 000009")},
        {"too deep", bytesOf(repeated("0a00000001", 50'000) + "05")},
        {"too many", std::string(1'000'000, '\x05')},
        {"too many through references", doubling.take()},
        {"too deep through references", chain.take()},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(decodeAmf(bytes), MalformedData) << name;
}

} // namespace
