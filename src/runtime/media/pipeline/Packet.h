#pragma once

#include <memory>
#include <string>

namespace runtime {

/// Containers round time stamps to milliseconds, so two times that are closer than this are the same.
inline constexpr double SAME_TIME_S = 0.0005;

enum class Track { Audio, Video };

/// What a decoder must know before its first packet.
struct CodecConfig {
    /// Packets of an unsupported codec end the play in an error.
    enum class Codec { H264, Aac, Mp3, Unsupported };

    Codec codec = Codec::Unsupported;
    /// The AVC decoder configuration record, or the AAC audio-specific configuration; empty for MP3 and ADTS.
    std::string setup;

    bool operator==(const CodecConfig&) const = default;
};

/// One coded picture or one frame of sound. Each carries its configuration, so a change of codec or size needs no
/// message of its own and survives every flush and splice.
struct Packet {
    Track track = Track::Video;
    std::shared_ptr<const CodecConfig> config;
    std::string data;
    /// When it is presented, and when decoded; they differ only for reordered pictures.
    double timeS = 0;
    double decodeTimeS = 0;
    /// 0 when the container does not say.
    double durationS = 0;
    /// Decoding can start here. True for all sound.
    bool keyframe = false;
    /// A picture that is decoded only for the sake of those that refer to it.
    bool hidden = false;
};

} // namespace runtime
