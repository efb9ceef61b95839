/*
 * Turns a fragment's bytes into packets and messages and moves them onto the stream's time line.
 * `parse` walks the boxes, reads the FLV tags in those of type "mdat" and keeps the times as
 * stamped. `placeIn` then adds one offset to them all and returns it, to be handed in with the
 * next fragment.
 */
#include "runtime/media/adaptive/Fragment.h"

#include "runtime/media/Amf.h"
#include "runtime/media/adaptive/Bootstrap.h"
#include "runtime/media/adaptive/Box.h"
#include "runtime/media/pipeline/FlvTagReader.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

enum TagType : std::uint8_t { AUDIO = 8, VIDEO = 9, SCRIPT = 18 };

/// In seconds: how far stamps may stray from the bootstrap's times, at a fragment's start and anywhere in it.
constexpr double START_TOLERANCE = 1;
constexpr double SPAN_TOLERANCE = 5;
constexpr std::size_t MOST_MESSAGES = 1000;

/// Counts on where the 32-bit stamps wrap.
class StampClock {
public:
    double timeOf(std::uint32_t stamp)
    {
        // The signed difference takes the shorter way round. After 4294967290 a stamp of 4 is a
        // step of 10, to 4294967300, and a stamp slightly below the last one steps back.
        _ms = _ms ? *_ms + static_cast<std::int32_t>(stamp - static_cast<std::uint32_t>(*_ms)) : stamp;
        return static_cast<double>(*_ms) / 1000;
    }

private:
    std::optional<std::int64_t> _ms;
};

/// A broken message costs nothing but itself.
void addMessage(Fragment& fragment, std::string_view body, double time)
try {
    const auto values = decodeAmf(body);
    // A message is a name followed by its argument; further values are dropped.
    if (values.size() >= 2 && values[0].isText() && fragment.messages.size() < MOST_MESSAGES)
        fragment.messages.push_back({time, values[0].toText(), values[1]});
} catch (const MalformedData&) { // NOLINT(bugprone-empty-catch)
}

void addTags(Fragment& fragment, std::string_view tags, FlvTagReader& reader, StampClock& clock)
{
    for (ByteReader bytes(tags); !bytes.atEnd();) {
        const auto type = bytes.u8();
        const auto size = bytes.u24();
        const auto lowStamp = bytes.u24();
        // FLV stores the top 8 bits of a stamp behind the lower 24.
        const double time = clock.timeOf(lowStamp | std::uint32_t(bytes.u8()) << 24);
        bytes.skip(3); // The stream's id.
        const auto body = bytes.bytes(size);
        bytes.skip(4); // The tag's size again.

        if (type == AUDIO || type == VIDEO) {
            // The reader may return no packet for a tag, which then adds nothing.
            if (auto packet = type == AUDIO ? reader.readAudio(body, time) : reader.readVideo(body, time))
                fragment.packets.push_back(std::move(*packet));
        } else if (type == SCRIPT) {
            addMessage(fragment, body, time);
        }
    }
}

} // namespace

Fragment Fragment::parse(std::string_view bytes, FlvTagReader& reader)
{
    Fragment fragment;
    // New for each fragment, so wraps between fragments are left to `placeIn`.
    StampClock clock;
    for (ByteReader boxes(bytes); !boxes.atEnd();) {
        if (const auto box = readBox(boxes); box.type == "mdat")
            addTags(fragment, box.content, reader, clock);
    }
    if (fragment.packets.empty())
        throw MalformedData("A fragment holds no media");
    return fragment;
}

double Fragment::placeIn(const FragmentSlot& slot, double earlierOffset)
{
    const double exact = slot.start - packets.front().decodeTimeS;
    // With an earlier offset of 100, an exact one of 100.4 is within tolerance and 100 stays. At
    // 160 the stamps have started anew, and 160 is used.
    const double offset = std::abs(exact - earlierOffset) <= START_TOLERANCE ? earlierOffset : exact;

    for (auto& packet : packets) {
        packet.timeS += offset;
        packet.decodeTimeS += offset;
        const auto [early, late] = std::minmax(packet.timeS, packet.decodeTimeS);
        // A slot from 40 to 44 s admits times from 35 to 53, as the end is given one more
        // duration.
        if (early < slot.start - SPAN_TOLERANCE || late > slot.end() + slot.duration + SPAN_TOLERANCE)
            throw MalformedData("A fragment's time stamps are garbled");
    }
    // A stray message is pulled to the edge of the slot, where a stray packet rejects the
    // fragment.
    for (auto& message : messages)
        message.time = std::clamp(message.time + offset, slot.start, slot.end());
    return offset;
}

} // namespace runtime
