#include "runtime/media/pipeline/Decoder.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace runtime {

using ffmpeg::codecs;

namespace {

/// Well beyond the deepest reordering, and beyond a damaged stretch that the next keyframe mends.
constexpr int MAX_PACKETS_WITHOUT_FRAME = 300;
constexpr std::int64_t MAX_PIXELS = std::int64_t{4096} * 2304;
constexpr double LONGEST_TIME_S = 1e12;

AVCodecID codecId(CodecConfig::Codec codec)
{
    switch (codec) {
    case CodecConfig::Codec::H264:
        return AV_CODEC_ID_H264;
    case CodecConfig::Codec::Aac:
        return AV_CODEC_ID_AAC;
    case CodecConfig::Codec::Mp3:
        return AV_CODEC_ID_MP3;
    case CodecConfig::Codec::Unsupported:
        break;
    }
    return AV_CODEC_ID_NONE;
}

const AVCodec* decoderFor(CodecConfig::Codec codec)
try {
    return codecs().avcodec_find_decoder(codecId(codec));
} catch (const std::runtime_error& error) {
    logError(error.what());
    return nullptr;
}

} // namespace

std::vector<Frame> Decoder::decode(const Packet& packet)
{
    auto frames = repeated();
    decodeInto(packet, frames);
    return frames;
}

std::vector<Frame> Decoder::decodeAhead(Packet keyframe)
{
    // A keyframe that was decoded ahead and is yet to be repeated goes first, and this one takes its turn as usual.
    if (_repeat)
        return decode(keyframe);
    std::vector<Frame> frames;
    decodeInto(keyframe, frames);
    // A stream without reordering gives it at once anyway.
    if (!frames.empty() || !_context)
        return frames;
    // Drained by hand: a keyframe that gives nothing even so is one bad packet, as in `decode`, not a broken decoder.
    codecs().avcodec_send_packet(_context.get(), nullptr);
    receive(frames);
    codecs().avcodec_flush_buffers(_context.get());
    _packetsSinceFrame = 0;
    _repeat = std::move(keyframe);
    return frames;
}

std::vector<Frame> Decoder::drain()
{
    auto frames = repeated();
    drainInto(frames);
    return frames;
}

void Decoder::reset()
{
    if (_context)
        codecs().avcodec_flush_buffers(_context.get());
    _repeat.reset();
    _packetsSinceFrame = 0;
    _broken = false;
}

void Decoder::prepare()
{
    for (const auto codec : {CodecConfig::Codec::H264, CodecConfig::Codec::Aac}) {
        const auto* decoder = decoderFor(codec);
        if (!decoder)
            return;
        const ffmpeg::Owned<AVCodecContext> context(codecs().avcodec_alloc_context3(decoder));
        context->thread_count = 1;
        codecs().avcodec_open2(context.get(), decoder, nullptr);
    }
}

bool Decoder::startsAfresh(const Packet& packet)
try {
    constexpr int IDR_SLICE = 5;
    const auto& config = *packet.config;
    if (config.codec != CodecConfig::Codec::H264 || config.setup.size() < 5)
        return false;
    // The configuration record says how many bytes give the length of each unit.
    const int lengthBytes = (config.setup[4] & 3) + 1;
    ByteReader units(packet.data);
    while (!units.atEnd()) {
        std::uint64_t length = 0;
        for (int index = 0; index < lengthBytes; ++index)
            length = length << 8 | units.u8();
        const auto unit = units.bytes(length);
        if (!unit.empty() && (unit.front() & 0x1f) == IDR_SLICE)
            return true;
    }
    return false;
} catch (const MalformedData&) {
    return false;
}

std::vector<Frame> Decoder::repeated()
{
    std::vector<Frame> frames;
    if (_repeat)
        decodeInto(*std::exchange(_repeat, std::nullopt), frames);
    return frames;
}

void Decoder::decodeInto(const Packet& packet, std::vector<Frame>& frames)
{
    if (!_config || *_config != *packet.config) {
        drainInto(frames);
        _config = packet.config;
        open(*_config);
    }
    if (!_context) {
        _broken = true;
        return;
    }

    const ffmpeg::Owned<AVPacket> input(codecs().av_packet_alloc());
    if (packet.data.empty() || codecs().av_new_packet(input.get(), static_cast<int>(packet.data.size())) < 0)
        return;
    std::memcpy(input->data, packet.data.data(), packet.data.size());
    input->pts = std::llround(std::clamp(packet.timeS, -LONGEST_TIME_S, LONGEST_TIME_S) * AV_TIME_BASE);
    input->flags = (packet.keyframe ? AV_PKT_FLAG_KEY : 0) | (packet.hidden ? AV_PKT_FLAG_DISCARD : 0);

    _context->skip_frame = packet.hidden ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    _packetsSinceFrame += packet.hidden ? 0 : 1;
    codecs().avcodec_send_packet(_context.get(), input.get());
    receive(frames);
    _broken = _broken || _packetsSinceFrame > MAX_PACKETS_WITHOUT_FRAME;
}

void Decoder::drainInto(std::vector<Frame>& frames)
{
    if (!_context)
        return;
    codecs().avcodec_send_packet(_context.get(), nullptr);
    receive(frames);
    codecs().avcodec_flush_buffers(_context.get());
    _broken = _broken || (!_hasGivenFrame && _packetsSinceFrame > 0);
}

void Decoder::open(const CodecConfig& config)
{
    _context.reset();
    const auto* codec = decoderFor(config.codec);
    if (!codec)
        return;

    _context.reset(codecs().avcodec_alloc_context3(codec));
    _context->pkt_timebase = {1, AV_TIME_BASE};
    _context->max_pixels = MAX_PIXELS;
    // One thread is ample for broadcast sizes, also for a seek's run-up from its keyframe. Each further one keeps a
    // store of pictures of its own, 4.7 MB at 720p, and holds a picture back.
    _context->thread_count = 1;
    if (!config.setup.empty()) {
        _context->extradata =
            static_cast<std::uint8_t*>(codecs().av_mallocz(config.setup.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        _context->extradata_size = static_cast<int>(config.setup.size());
        std::memcpy(_context->extradata, config.setup.data(), config.setup.size());
    }
    if (codecs().avcodec_open2(_context.get(), codec, nullptr) < 0)
        _context.reset();
}

void Decoder::receive(std::vector<Frame>& frames)
{
    for (;;) {
        ffmpeg::Owned<AVFrame> frame(codecs().av_frame_alloc());
        if (codecs().avcodec_receive_frame(_context.get(), frame.get()) < 0)
            return;
        _packetsSinceFrame = 0;
        _hasGivenFrame = true;
        if (const auto time = frame->pts; time != AV_NOPTS_VALUE)
            frames.push_back({std::move(frame), static_cast<double>(time) / AV_TIME_BASE});
    }
}

} // namespace runtime
