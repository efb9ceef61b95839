#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace playback {

/// Codec names, as stream metadata reports them.
struct CodecTypes {
    static constexpr std::string_view AAC = "aac";
    static constexpr std::string_view ADPCM = "ADPCM";
    static constexpr std::string_view H264 = "h264";
    static constexpr std::string_view MP3 = "mp3";
    static constexpr std::string_view NELLYMOSER = "Nellymoser";
    static constexpr std::string_view SCREEN_VIDEO = "Screen Video";
    static constexpr std::string_view SCREEN_VIDEO_2 = "Screen Video 2";
    static constexpr std::string_view SPARK = "spark";
    static constexpr std::string_view SPEEX = "Speex";
    static constexpr std::string_view UNCOMPRESSED = "Uncompressed";
    static constexpr std::string_view UNKNOWN = "Unknown";
    static constexpr std::string_view VP6 = "vp6";

    static constexpr std::array AUDIO_PRIORITY{AAC, MP3};
    static constexpr std::array VIDEO_PRIORITY{H264, VP6, SPARK};

    /// An id is the decimal text of an FLV codec number, or a four-character code. An unknown audio id
    /// has no name; an unknown video id is its own name.
    static std::optional<std::string> convertAudioCodec(std::string_view id);
    static std::string convertVideoCodec(std::string_view id);
};

} // namespace playback
