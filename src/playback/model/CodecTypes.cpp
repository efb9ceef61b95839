#include "playback/model/CodecTypes.h"

#include <span>

namespace playback {

namespace {

struct Codec {
    std::string_view id;
    std::string_view name;
};

constexpr Codec AUDIO_CODECS[] = {
    {"0", CodecTypes::UNCOMPRESSED},
    {"1", CodecTypes::ADPCM},
    {"2", CodecTypes::MP3},
    {".mp3", CodecTypes::MP3},
    {"4", CodecTypes::NELLYMOSER},
    {"5", CodecTypes::NELLYMOSER},
    {"6", CodecTypes::NELLYMOSER},
    {"10", CodecTypes::AAC},
    {"mp4a", CodecTypes::AAC},
    {"11", CodecTypes::SPEEX},
};

constexpr Codec VIDEO_CODECS[] = {
    {"2", CodecTypes::SPARK},
    {"3", CodecTypes::SCREEN_VIDEO},
    {"4", CodecTypes::VP6},
    {"5", CodecTypes::VP6},
    {"VP6F", CodecTypes::VP6},
    {"6", CodecTypes::SCREEN_VIDEO_2},
    {"7", CodecTypes::H264},
    {"avc1", CodecTypes::H264},
};

std::optional<std::string> nameOf(std::span<const Codec> codecs, std::string_view id)
{
    for (const auto& codec : codecs) {
        if (codec.id == id)
            return std::string(codec.name);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CodecTypes::convertAudioCodec(std::string_view id)
{
    return nameOf(AUDIO_CODECS, id);
}

std::string CodecTypes::convertVideoCodec(std::string_view id)
{
    return nameOf(VIDEO_CODECS, id).value_or(std::string(id));
}

} // namespace playback
