#include "runtime/media/pipeline/FlvTagReader.h"

#include "runtime/base/ByteReader.h"

namespace runtime {

namespace {

using Codec = CodecConfig::Codec;

constexpr int SOUND_FORMAT_MP3 = 2;
constexpr int SOUND_FORMAT_AAC = 10;
constexpr int VIDEO_CODEC_AVC = 7;
constexpr int KEYFRAME = 1;
constexpr int COMMAND_FRAME = 5;
constexpr int SEQUENCE_HEADER = 0;
constexpr int CODED_DATA = 1;
constexpr std::size_t AAC_HEADER_SIZE = 2;
constexpr std::size_t AVC_HEADER_SIZE = 5;

void configure(std::shared_ptr<const CodecConfig>& held, Codec codec, std::string_view setup = {})
{
    if (!held || held->codec != codec || held->setup != setup)
        held = std::make_shared<CodecConfig>(CodecConfig{codec, std::string(setup)});
}

/// Takes in a sequence header, and tells whether the payload is media that can be decoded.
bool acceptPayload(std::shared_ptr<const CodecConfig>& held, Codec codec, int packetType, std::string_view payload)
{
    if (packetType == SEQUENCE_HEADER)
        configure(held, codec, payload);
    return packetType == CODED_DATA && held && held->codec == codec;
}

} // namespace

std::optional<Packet> FlvTagReader::readAudio(std::string_view body, double timeS)
{
    if (body.size() <= AAC_HEADER_SIZE)
        return std::nullopt;

    ByteReader reader(body);
    const int format = reader.u8() >> 4;
    if (format != SOUND_FORMAT_AAC)
        configure(_audio, format == SOUND_FORMAT_MP3 ? Codec::Mp3 : Codec::Unsupported);
    else if (const int packetType = reader.u8(); !acceptPayload(_audio, Codec::Aac, packetType, reader.rest()))
        return std::nullopt;

    return Packet{Track::Audio, _audio, std::string(reader.rest()), timeS, timeS, 0, true};
}

std::optional<Packet> FlvTagReader::readVideo(std::string_view body, double timeS)
{
    if (body.size() <= AVC_HEADER_SIZE)
        return std::nullopt;

    ByteReader reader(body);
    const int flags = reader.u8();
    const int frameType = flags >> 4;
    const int packetType = reader.u8();
    const double shownS = timeS + reader.s24() / 1000.0;
    if (frameType == COMMAND_FRAME)
        return std::nullopt;
    if ((flags & 0x0f) != VIDEO_CODEC_AVC)
        configure(_video, Codec::Unsupported);
    else if (!acceptPayload(_video, Codec::H264, packetType, reader.rest()))
        return std::nullopt;

    return Packet{Track::Video, _video, std::string(reader.rest()), shownS, timeS, 0, frameType == KEYFRAME};
}

} // namespace runtime
