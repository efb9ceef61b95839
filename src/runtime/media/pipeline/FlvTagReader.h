#pragma once

#include "runtime/media/pipeline/Packet.h"

#include <optional>
#include <string_view>

namespace runtime {

/// Turns the bodies of FLV audio and video tags, which are also RTMP's media messages, into packets. It remembers the
/// sequence headers that it has seen, so each encoding needs a reader of its own. Any one thread may use it.
///
/// There is no packet for a sequence header, a command or end-of-sequence tag, a body that is too short, and media
/// that comes before its sequence header.
class FlvTagReader {
public:
    /// `timeS` is the tag's time stamp.
    std::optional<Packet> readAudio(std::string_view body, double timeS);
    std::optional<Packet> readVideo(std::string_view body, double timeS);

private:
    std::shared_ptr<const CodecConfig> _audio;
    std::shared_ptr<const CodecConfig> _video;
};

} // namespace runtime
