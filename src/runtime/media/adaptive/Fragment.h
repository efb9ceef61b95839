#pragma once

#include "runtime/base/Value.h"
#include "runtime/media/pipeline/Packet.h"

namespace runtime {

class FlvTagReader;
struct FragmentSlot;

/// What an F4F fragment holds. Times are in seconds.
struct Fragment {
    struct Message {
        double time;
        std::string name;
        Value argument;
    };

    /// In decoding order, and never empty.
    std::vector<Packet> packets;
    std::vector<Message> messages;

    /// With the times of the fragment's own stamps. The reader is that of the fragment's rung. Throws `MalformedData`.
    static Fragment parse(std::string_view bytes, FlvTagReader& reader);

    /// Moves it to its slot, and returns by how much. Stamps wrap at 32 bits and may start anew, but as long as
    /// the offset of the fragment before still fits, it is kept, so that the two join exactly. Throws
    /// `MalformedData` when the stamps are scattered far beyond the slot.
    double placeIn(const FragmentSlot& slot, double earlierOffset);
};

} // namespace runtime
