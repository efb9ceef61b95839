#include "runtime/adaptive/HdsBytes.h"

#include "runtime/base/ByteReader.h"
#include "runtime/media/Amf.h"

namespace hds {

using namespace runtime;
using namespace std::string_literals;

std::string box(std::string_view type, std::string_view content)
{
    return ByteWriter().u32(8 + content.size()).bytes(type).bytes(content).take();
}

std::string tag(std::uint8_t type, std::uint64_t stamp, std::string_view body)
{
    return ByteWriter()
        .u8(type)
        .u24(body.size())
        .u24(stamp)
        .u8(stamp >> 24)
        .u24(0)
        .bytes(body)
        .u32(11 + body.size())
        .take();
}

std::string BootstrapSketch::bytes() const
{
    ByteWriter segmentTable;
    segmentTable.u32(0).u8(0).u32(segments.size());
    for (const auto& each : segments)
        segmentTable.u32(each.first).u32(each.fragmentsEach);

    ByteWriter fragmentTable;
    fragmentTable.u32(0).u32(1000).u8(1).terminatedText("quality").u32(runs.size());
    for (const auto& run : runs) {
        fragmentTable.u32(run.number).u64(run.start).u32(run.duration);
        if (run.duration == 0)
            fragmentTable.u8(run.mark);
    }

    ByteWriter content;
    content.u32(0).u32(1).u8(live ? 0x20 : 0).u32(1000).u64(mediaTime).u64(0).terminatedText("film");
    content.u8(1).terminatedText("server").u8(0).terminatedText("").terminatedText("");
    content.u8(1).bytes(box("asrt", segmentTable.take())).u8(1).bytes(box("afrt", fragmentTable.take()));
    return box("abst", content.take());
}

std::string fragment(std::uint64_t firstStamp, std::uint32_t duration, int kbps)
{
    auto tags = tag(9, firstStamp, "\x17\0\0\0\0setup"s) + tag(8, firstStamp, "\xAF\0\x12\x10"s);
    for (auto stamp = firstStamp; stamp < firstStamp + duration; stamp += 20) {
        if ((stamp - firstStamp) % 40 == 0)
            tags += tag(9, stamp, (stamp == firstStamp ? "\x17\1\0\0\0"s : "\x27\1\0\0\0"s) + "picture");
        tags += tag(8, stamp, "\xAF\1sound");
        if (stamp % 1000 == 0)
            tags += tag(18, stamp, encodeAmf({"onFI", Value::record({{"tc", stamp / 1000}})}));
    }
    const std::size_t size = std::size_t(kbps) * duration / 8;
    return box("afra", std::string(size - std::min(size, tags.size()), '\0')) + box("mdat", tags);
}

std::string base64(std::string_view bytes)
{
    constexpr std::string_view DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const auto part = std::string(bytes.substr(at, 3));
        const auto group = ByteReader(part + "\0\0"s).u24();
        for (std::size_t digit = 0; digit < 4; ++digit)
            text += digit <= part.size() ? DIGITS[group >> (18 - 6 * digit) & 63] : '=';
    }
    return text;
}

} // namespace hds
