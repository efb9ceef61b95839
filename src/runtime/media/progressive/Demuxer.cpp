#include "runtime/media/progressive/Demuxer.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Number.h"
#include "runtime/media/progressive/FileDownload.h"

#include <algorithm>
#include <array>
#include <optional>

namespace runtime {

using ffmpeg::codecs;
using ffmpeg::containers;

namespace {

using Codec = CodecConfig::Codec;

constexpr int INPUT_BUFFER_SIZE = 64 << 10;
constexpr std::int64_t ANALYSIS_DURATION = AV_TIME_BASE / 2;
/// An MP3 frame may lean on the bits of those before it.
constexpr double SOUND_RUN_UP_S = 0.3;
/// A file whose packets end this much before its stated duration has been cut short.
constexpr double DURATION_TOLERANCE_S = 2;
/// A first time stamp below this is an encoder's delay; one above it, the clock of a recording.
constexpr double LONGEST_LEAD_IN_S = 1;
constexpr double LONGEST_SEEK_S = 1e9;
/// The last tag of an FLV file counts as a keyframe and holds no picture, so a seek stays this far from the end.
constexpr double LAST_STRETCH_S = 0.1;

constexpr std::string_view MP4 = "mov,mp4,m4a,3gp,3g2,mj2";
constexpr std::string_view FLV = "flv";
constexpr std::array<std::string_view, 4> CONTAINERS = {MP4, FLV, "mp3", "aac"};

struct KnownCodec {
    AVCodecID id;
    Codec codec;
    /// How metadata names it, and how that of an FLV file does.
    std::string_view fourCharacterCode;
    int flvNumber;
};

constexpr std::array KNOWN_CODECS = {
    KnownCodec{AV_CODEC_ID_H264, Codec::H264, "avc1", 7},
    KnownCodec{AV_CODEC_ID_AAC, Codec::Aac, "mp4a", 10},
    KnownCodec{AV_CODEC_ID_MP3, Codec::Mp3, ".mp3", 2},
};

const KnownCodec* knownCodec(const AVStream& stream)
{
    const auto known = std::ranges::find(KNOWN_CODECS, stream.codecpar->codec_id, &KnownCodec::id);
    return known == KNOWN_CODECS.end() ? nullptr : &*known;
}

std::string bytesOf(const std::uint8_t* data, std::size_t size)
{
    return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

std::shared_ptr<const CodecConfig> configOf(const AVStream& stream, std::string setup)
{
    const auto* known = knownCodec(stream);
    return std::make_shared<CodecConfig>(CodecConfig{known ? known->codec : Codec::Unsupported, std::move(setup)});
}

/// The header gives the size of the pictures and the shape of their pixels.
bool describesItsPictures(const AVFormatContext& container)
{
    const auto isDescribed = [](const AVStream* stream) {
        return stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO
            || (stream->codecpar->width > 0 && stream->codecpar->height > 0 && stream->sample_aspect_ratio.num > 0);
    };
    return container.iformat->name == MP4
        && std::ranges::all_of(std::span(container.streams, container.nb_streams), isDescribed);
}

/// Besides the pictures, it gives the rate and the channels of the sound: all that playing needs.
bool describesItsStreams(const AVFormatContext& container)
{
    const auto isDescribed = [](const AVStream* stream) {
        const auto& parameters = *stream->codecpar;
        return parameters.codec_type != AVMEDIA_TYPE_AUDIO
            || (parameters.sample_rate > 0 && parameters.ch_layout.nb_channels > 0);
    };
    return describesItsPictures(container)
        && std::ranges::all_of(std::span(container.streams, container.nb_streams), isDescribed);
}

/// The library works out the file's start while it learns about the streams; without that, it is the earliest of
/// theirs.
double startOf(const AVFormatContext& container)
{
    if (container.start_time != AV_NOPTS_VALUE)
        return static_cast<double>(container.start_time) / AV_TIME_BASE;
    std::optional<double> earliestS;
    for (const auto* stream : std::span(container.streams, container.nb_streams)) {
        if (stream->start_time != AV_NOPTS_VALUE)
            earliestS = std::min(earliestS.value_or(INFINITE), stream->start_time * av_q2d(stream->time_base));
    }
    return earliestS.value_or(0);
}

double pixelShapeOf(const AVStream& stream)
{
    for (const auto shape : {stream.sample_aspect_ratio, stream.codecpar->sample_aspect_ratio}) {
        if (shape.num > 0 && shape.den > 0)
            return av_q2d(shape);
    }
    return 1;
}

void require(bool condition, const char* complaint)
{
    if (!condition)
        throw MalformedData(complaint);
}

} // namespace

Demuxer::Demuxer(std::shared_ptr<FileDownload> download)
    : _download(std::move(download))
{
}

void Demuxer::startAt(double timeS, std::stop_token stop)
{
    _stop = std::move(stop);
    const bool fresh = !_isOpen;
    if (fresh)
        open();
    if (!fresh || timeS > 0)
        seek(timeS);
}

void Demuxer::open()
{
    _audio = _video = {};
    openContainer();
    // Where the header says all that playing needs, learning more would only hold up the first picture.
    if (!describesItsStreams(*_container)) {
        require(containers().avformat_find_stream_info(_container.get(), nullptr) >= 0,
            "the file's streams cannot be read");
    }
    require(!_stop.stop_requested(), "stopped");
    chooseStreams();

    if (_download->allowsLeaps())
        _input->seekable = AVIO_SEEKABLE_NORMAL;
    const double startS = startOf(*_container);
    _zeroS = startS > LONGEST_LEAD_IN_S ? startS : 0;
    _isOpen = true;
}

void Demuxer::openContainer()
{
    _container.reset();
    _offset = 0;
    auto* buffer = static_cast<std::uint8_t*>(codecs().av_malloc(INPUT_BUFFER_SIZE));
    _input.reset(containers().avio_alloc_context(buffer, INPUT_BUFFER_SIZE, 0, this, readBytes, nullptr, seekBytes));

    const AVInputFormat* format = nullptr;
    require(containers().av_probe_input_buffer2(_input.get(), &format, "", nullptr, 0, 0) >= 0, "not a media file");
    // Other formats, playlists above all, would have the library open what they name.
    require(std::ranges::find(CONTAINERS, format->name) != CONTAINERS.end(), "not a supported kind of file");
    // Given the chance, the library looks at the end of any file before it starts. Only MP4 may need to.
    const bool mayLeap = format->name == MP4 || (format->name == FLV && _download->allowsLeaps());
    _input->seekable = mayLeap ? AVIO_SEEKABLE_NORMAL : 0;

    auto* container = containers().avformat_alloc_context();
    container->pb = _input.get();
    container->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
        return AVERROR(EPERM);
    };
    container->max_analyze_duration = ANALYSIS_DURATION;
    require(containers().avformat_open_input(&container, "", format, nullptr) >= 0, "the file's header cannot be read");
    _container.reset(container);
    // To learn about a stream the library decodes its start, and pictures make that slow.
    container->codec_whitelist =
        codecs().av_strdup(describesItsPictures(*container) ? "aac,mp3float" : "h264,aac,mp3float");
}

void Demuxer::chooseStreams()
{
    for (auto* stream : std::span(_container->streams, _container->nb_streams))
        adopt(*stream);
    require(_audio.stream || _video.stream, "the file has neither sound nor pictures");
}

/// The first stream of each kind plays.
void Demuxer::adopt(AVStream& stream)
{
    const auto& parameters = *stream.codecpar;
    const bool isVideo =
        parameters.codec_type == AVMEDIA_TYPE_VIDEO && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
    auto& chosen = isVideo ? _video : _audio;
    if (!chosen.stream && (isVideo || parameters.codec_type == AVMEDIA_TYPE_AUDIO))
        chosen = {&stream, configOf(stream, bytesOf(parameters.extradata, parameters.extradata_size))};
    else if (chosen.stream != &stream)
        stream.discard = AVDISCARD_ALL;
}

void Demuxer::seek(double timeS)
{
    _input->error = 0;
    _input->eof_reached = 0;
    if (durationS() > 0)
        timeS = std::min(timeS, durationS() - LAST_STRETCH_S);
    _reachedS = timeS;

    const auto& stream = _video.stream ? *_video.stream : *_audio.stream;
    const double fromS = std::clamp(timeS - (_video.stream ? 0 : SOUND_RUN_UP_S), 0.0, LONGEST_SEEK_S) + _zeroS;
    const auto stamp = static_cast<std::int64_t>(std::min(fromS / av_q2d(stream.time_base), 1e18));
    // Before the first keyframe there is nothing to go back to.
    const bool found = containers().av_seek_frame(_container.get(), stream.index, stamp, AVSEEK_FLAG_BACKWARD) >= 0
        || containers().av_seek_frame(_container.get(), stream.index, stamp, 0) >= 0;
    require(found, "the file has no such place");
}

std::optional<Packet> Demuxer::next()
{
    const ffmpeg::Owned<AVPacket> packet(codecs().av_packet_alloc());
    for (;; codecs().av_packet_unref(packet.get())) {
        if (const int result = containers().av_read_frame(_container.get(), packet.get()); result < 0) {
            checkEnd(result);
            return std::nullopt;
        }
        // An FLV file may bring a stream late.
        auto& stream = *_container->streams[packet->stream_index];
        adopt(stream);
        if (packet->pts == AV_NOPTS_VALUE)
            continue;
        if (&stream == _video.stream)
            return toPacket(*packet, Track::Video, _video);
        if (&stream == _audio.stream)
            return toPacket(*packet, Track::Audio, _audio);
    }
}

void Demuxer::checkEnd(int error) const
{
    require(error == AVERROR_EOF && _input->error == 0 && _hasGivenPacket, "the file is broken");
    require(!statesItsDuration() || _reachedS + DURATION_TOLERANCE_S >= durationS(), "the file is cut short");
}

Packet Demuxer::toPacket(const AVPacket& packet, Track track, Chosen& chosen)
{
    std::size_t setupSize = 0;
    if (const auto* setup = codecs().av_packet_get_side_data(&packet, AV_PKT_DATA_NEW_EXTRADATA, &setupSize))
        chosen.config = configOf(*chosen.stream, bytesOf(setup, setupSize));

    const double unitS = av_q2d(chosen.stream->time_base);
    Packet result{
        .track = track,
        .config = chosen.config,
        .data = bytesOf(packet.data, packet.size),
        .timeS = packet.pts * unitS - _zeroS,
        .decodeTimeS = (packet.dts == AV_NOPTS_VALUE ? packet.pts : packet.dts) * unitS - _zeroS,
        .durationS = packet.duration * unitS,
        .keyframe = track == Track::Audio || (packet.flags & AV_PKT_FLAG_KEY),
    };
    _hasGivenPacket = true;
    _reachedS = std::max(_reachedS, result.timeS + result.durationS);
    if (packet.pos >= 0)
        _bytesRead = packet.pos + packet.size;
    return result;
}

/// Where the last of the streams that play ends, on the stream's time line; 0 when unknown. A stream may begin
/// after the others, so its length alone would leave its last stretch out.
double Demuxer::durationS() const
{
    const double fileStartS = startOf(*_container);
    double endS = 0;
    for (const auto* stream : {_audio.stream, _video.stream}) {
        if (!stream || stream->duration <= 0)
            continue;
        const double unitS = av_q2d(stream->time_base);
        const double startS = stream->start_time == AV_NOPTS_VALUE ? fileStartS : stream->start_time * unitS;
        endS = std::max(endS, startS + stream->duration * unitS - _zeroS);
    }
    if (endS > 0)
        return endS;
    return std::max(0.0, fileStartS + static_cast<double>(_container->duration) / AV_TIME_BASE - _zeroS);
}

/// Without a length in its header, the library reckons one from the rate of the first frames, which may be far out.
bool Demuxer::statesItsDuration() const
{
    return _container->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
}

Value Demuxer::metaData() const
{
    const auto record = Value::record();
    const auto setKnown = [&](std::string_view key, double number) {
        if (number > 0)
            record.set(key, number);
    };
    const auto describeCodec = [&](const AVStream& stream, std::string_view idKey, std::string_view rateKey) {
        if (const auto* known = knownCodec(stream))
            record.set(idKey, _container->iformat->name == FLV ? Value(known->flvNumber) : known->fourCharacterCode);
        setKnown(rateKey, stream.codecpar->bit_rate / 1000.0);
    };

    // The application may end the play at the duration, so a guess would end it at the wrong place. Without a
    // stated one, the end of the data tells.
    if (statesItsDuration())
        setKnown("duration", durationS());
    if (const auto* video = _video.stream) {
        describeCodec(*video, "videocodecid", "videodatarate");
        setKnown("width", roundHalfUp(video->codecpar->width * pixelShapeOf(*video)));
        setKnown("height", video->codecpar->height);
        setKnown("framerate", av_q2d(video->avg_frame_rate));
    }
    if (const auto* audio = _audio.stream) {
        describeCodec(*audio, "audiocodecid", "audiodatarate");
        setKnown("audiosamplerate", audio->codecpar->sample_rate);
        setKnown("audiochannels", audio->codecpar->ch_layout.nb_channels);
    }
    return record;
}

int Demuxer::readBytes(void* demuxer, std::uint8_t* buffer, int size)
{
    auto& self = *static_cast<Demuxer*>(demuxer);
    const auto count = self._download->read(self._offset, {buffer, static_cast<std::size_t>(size)}, self._stop);
    if (!count)
        return AVERROR(EIO);
    self._offset += *count;
    return *count > 0 ? static_cast<int>(*count) : AVERROR_EOF;
}

std::int64_t Demuxer::seekBytes(void* demuxer, std::int64_t offset, int whence)
{
    auto& self = *static_cast<Demuxer*>(demuxer);
    if (whence == AVSEEK_SIZE) {
        const auto total = self._download->progress().bytesTotal;
        return total ? static_cast<std::int64_t>(*total) : AVERROR(ENOSYS);
    }
    if (whence != SEEK_SET || offset < 0)
        return AVERROR(EINVAL);
    self._offset = offset;
    return offset;
}

} // namespace runtime
