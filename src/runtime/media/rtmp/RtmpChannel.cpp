#include "runtime/media/rtmp/RtmpChannel.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Log.h"
#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/pipeline/RateMeter.h"
#include "runtime/media/rtmp/RtmpSession.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

using News = RtmpChannel::News;
using Type = RtmpMessage::Type;

constexpr std::pair<std::string_view, News> NEWS_BY_CODE[]{
    {status::PLAY_START, News::Started},
    {status::PLAY_STOP, News::Stopped},
    {"NetStream.Play.UnpublishNotify", News::Stopped},
    {status::PLAY_COMPLETE, News::Completed},
    {status::PLAY_STREAM_NOT_FOUND, News::NotFound},
    {status::PLAY_FAILED, News::Failed},
    {status::SEEK_NOTIFY, News::Sought},
    {status::SEEK_FAILED, News::SeekFailed},
    {status::SEEK_INVALID_TIME, News::SeekOutOfRange},
    {status::UNPAUSE_NOTIFY, News::Unpaused},
    {status::PLAY_TRANSITION, News::SwitchAccepted},
    {status::PLAY_TRANSITION_COMPLETE, News::Switched},
    {status::PLAY_INSUFFICIENT_BANDWIDTH, News::TooSlow},
};

constexpr std::string_view SET_DATA_FRAME = "@setDataFrame";
constexpr double LIVE_ELSE_RECORDED = -2000;
constexpr double TO_THE_END = -1;
constexpr double WHERE_THE_SERVER_LIKES = -1;

double wholeMs(double seconds)
{
    return std::round(std::clamp(seconds * 1000, 0.0, double{INT32_MAX}));
}

/// Whether the body of an AAC or H.264 message is marked as media, and is long enough to be some.
bool carriesCodedData(std::string_view body)
{
    return body.size() > 5 && body[1] == 1;
}

} // namespace

RtmpChannel::RtmpChannel(std::shared_ptr<RtmpSession> session)
    : _session(std::move(session))
    , _bytesRecorded(_session->link() ? _session->link()->bytesRead() : 0)
{
}

RtmpChannel::~RtmpChannel()
{
    setReading(true);
    if (_streamId != 0)
        _session->close(_streamId);
}

void RtmpChannel::play(std::string_view name)
{
    _session->open(shared(this));
    command("play", {name, LIVE_ELSE_RECORDED});
}

void RtmpChannel::playRecordedFrom(std::string_view name, double timeS)
{
    command("play", {name, wholeMs(timeS)});
}

void RtmpChannel::switchStream(std::string_view oldName, std::string_view newName, std::optional<double> startS)
{
    command("play2",
        {Value::record({{"transition", "switch"}, {"oldStreamName", oldName}, {"streamName", newName},
            {"start", startS ? wholeMs(*startS) : LIVE_ELSE_RECORDED}, {"len", TO_THE_END},
            {"offset", WHERE_THE_SERVER_LIKES}})});
}

void RtmpChannel::seek(double timeS)
{
    command("seek", {wholeMs(timeS)});
}

void RtmpChannel::setPaused(bool isPaused, double timeS)
{
    command("pause", {isPaused, wholeMs(timeS)});
}

void RtmpChannel::setBufferLength(double seconds)
{
    _bufferLengthMs = toUint32(wholeMs(seconds));
    if (_streamId != 0)
        _session->send(RtmpMessage::control(RtmpMessage::BUFFER_LENGTH, {_streamId, _bufferLengthMs}));
}

void RtmpChannel::setReading(bool isReading)
{
    if (auto* link = _session->link())
        link->setReading(isReading);
}

void RtmpChannel::recordTraffic(RateMeter& meter)
{
    auto* link = _session->link();
    if (!link)
        return;
    const auto bursts = link->takeBursts();
    meter.record(bursts.bytes, bursts.span);

    // A burst is known only at its end, so its first bytes may have been booked already.
    _bytesRecorded += static_cast<std::uint32_t>(bursts.bytes);
    if (const auto others = static_cast<std::int32_t>(link->bytesRead() - _bytesRecorded); others > 0) {
        meter.record(others, 0ms);
        _bytesRecorded += others;
    }
}

void RtmpChannel::onOpened(std::uint32_t streamId)
{
    _streamId = streamId;
    setBufferLength(_bufferLengthMs / 1000.0);
    for (const auto& values : std::exchange(_earlyCommands, {}))
        _session->send(RtmpMessage::command(_streamId, values));
}

void RtmpChannel::onMessage(const RtmpMessage& message)
{
    if (message.type == Type::Audio || message.type == Type::Video)
        onMedia(message);
    else if (message.type == Type::Data || message.type == Type::ExtendedData)
        onDataMessage(message);
}

void RtmpChannel::onStatus(const Value& info)
{
    const auto code = info["code"].as<std::string>();
    const auto known = std::ranges::find(NEWS_BY_CODE, code, &std::pair<std::string_view, News>::first);
    if (known != std::end(NEWS_BY_CODE))
        announce(known->second);
    else if (info["level"] == "error")
        announce(News::Failed);
}

void RtmpChannel::onControl(RtmpMessage::Control event)
{
    if (event == RtmpMessage::STREAM_IS_RECORDED)
        _isRecorded = true;
    else if (!_isRecorded)
        announce(News::Stopped); // All that nginx says when a publisher leaves.
}

void RtmpChannel::onMedia(const RtmpMessage& message)
{
    if (message.body.empty())
        return;
    const bool isVideo = message.type == Type::Video;
    const auto timeMs = unwrapped(message.timeMs);
    const double timeS = static_cast<double>(timeMs) / 1000;
    auto packet = isVideo ? _reader.readVideo(message.body, timeS) : _reader.readAudio(message.body, timeS);

    _hasVideo |= isVideo && (packet || message.body.size() > 5);
    if (packet) {
        _lastTimeMs = timeMs;
        if (const auto listener = _listener.lock())
            listener->onPacket(std::move(*packet));
    } else if (carriesCodedData(message.body)) {
        announce(News::HeaderMissing);
    }
}

void RtmpChannel::onDataMessage(const RtmpMessage& message)
{
    List values;
    try {
        values = message.values();
    } catch (const MalformedData& error) {
        // These come from the media's author, and the programme plays without them.
        return trace(std::string("RTMP data message: ") + error.what());
    }
    // A server that relays what a publisher sent can leave it wrapped in the request that set it.
    if (!values.empty() && values[0] == SET_DATA_FRAME)
        values.erase(values.begin());
    if (values.empty())
        return;

    const auto name = values[0].as<std::string>();
    values.erase(values.begin());
    if (name == IMediaClient::ON_PLAY_STATUS || name == "onStatus")
        onStatus(values.empty() ? Value() : values[0]);
    else if (const auto listener = _listener.lock(); listener && !name.starts_with('|'))
        listener->onData(name, values, static_cast<double>(unwrapped(message.timeMs)) / 1000);
}

void RtmpChannel::command(std::string_view name, const List& arguments)
{
    List values{name, 0, nullptr};
    values.insert(values.end(), arguments.begin(), arguments.end());
    if (_streamId == 0)
        _earlyCommands.push_back(std::move(values));
    else
        _session->send(RtmpMessage::command(_streamId, values));
}

void RtmpChannel::announce(News news)
{
    if (const auto listener = _listener.lock())
        listener->onNews(news);
}

/// A channel that has been on air for seven weeks starts its time stamps again.
std::int64_t RtmpChannel::unwrapped(std::uint32_t timeMs) const
{
    if (!_lastTimeMs)
        return timeMs;
    return *_lastTimeMs + static_cast<std::int32_t>(timeMs - static_cast<std::uint32_t>(*_lastTimeMs));
}

} // namespace runtime
