#include "runtime/media/rtmp/RtmpSource.h"

#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/pipeline/Pipeline.h"
#include "runtime/media/rtmp/LiveFeed.h"
#include "runtime/media/rtmp/RecordedFeed.h"
#include "runtime/media/rtmp/RtmpSession.h"

#include <algorithm>

namespace runtime {

namespace {

using News = RtmpChannel::News;

constexpr auto REVIEW_INTERVAL = 100ms;
constexpr auto SILENCE_LIMIT = 10s;
/// A stream that never starts is not a lost network, so the application's own time-out should come first.
constexpr auto SILENCE_LIMIT_AT_START = 30s;
constexpr double LEAST_FIRST_BUFFER_LENGTH_S = 2;
/// Enough for the headers and the first frames, as what comes before a seek is dropped.
constexpr double BUFFER_LENGTH_BEFORE_SEEK_S = 0.1;

} // namespace

RtmpSource::RtmpSource(std::shared_ptr<RtmpSession> session, std::weak_ptr<IStreamHost> host)
    : _session(std::move(session))
    , _host(host.lock().get())
{
}

void RtmpSource::play(std::string_view name, double startS)
{
    _name = name;
    _lastContent = Loop::current().now();
    // Not every server sends the codecs' headers when it starts in the middle.
    if (startS > 0)
        _earlySeekS = startS;

    _channel = make<RtmpChannel>(_session);
    _channel->setListener(weak(this));
    _channel->setBufferLength(_earlySeekS
            ? BUFFER_LENGTH_BEFORE_SEEK_S
            : std::clamp(_host->pipeline().bufferTimeS(), LEAST_FIRST_BUFFER_LENGTH_S, RtmpChannel::IN_FLIGHT_S));
    _channel->play(name);
    _reviews.repeat(REVIEW_INTERVAL, {this, &RtmpSource::review});
}

void RtmpSource::seek(double targetS)
{
    if (_feed)
        _feed->seek(targetS);
    else
        _earlySeekS = targetS;
}

void RtmpSource::switchTo(std::string_view name)
{
    if (_feed)
        _feed->switchTo(name);
    else
        _earlySwitches.emplace_back(name);
}

void RtmpSource::onStarved()
{
    if (_session->link())
        _session->hangUp();
}

bool RtmpSource::awaitsEnd() const
{
    return _feed && _feed->awaitsEnd();
}

void RtmpSource::destroy()
{
    _reviews.cancel();
    if (const auto feed = std::exchange(_feed, nullptr))
        feed->channel().setListener({});
    if (const auto channel = std::exchange(_channel, nullptr))
        channel->setListener({});
}

void RtmpSource::onNews(News news)
{
    if (news == News::Started) {
        announceStart();
    } else if (news == News::NotFound || news == News::Failed) {
        destroy();
        _host->onFailed(news == News::Failed ? status::PLAY_FAILED : status::PLAY_STREAM_NOT_FOUND);
    } else if (news == News::Completed) {
        destroy();
        _host->onFailed(status::PLAY_FAILED); // The recording holds nothing that can be played.
    }
}

void RtmpSource::onPacket(Packet packet)
{
    announceStart();
    handOver();
    _feed->onPacket(std::move(packet));
}

void RtmpSource::onData(std::string_view name, const List& arguments, double)
{
    announceStart();
    _hasMetadata |= name == IMediaClient::ON_META_DATA;
    _host->onMessage(name, arguments, NaN);
}

void RtmpSource::announceStart()
{
    if (!std::exchange(_hasStarted, true))
        _host->onStarted();
}

void RtmpSource::handOver()
{
    _kind = _channel->isRecorded() ? Kind::Recorded : Kind::Live;
    if (_kind == Kind::Live)
        _feed = make<LiveFeed>(*_host, std::move(_channel), _name);
    else
        _feed = make<RecordedFeed>(*_host, std::move(_channel), _name, _hasMetadata);

    if (_earlySeekS)
        _feed->seek(*_earlySeekS);
    for (const auto& name : std::exchange(_earlySwitches, {}))
        _feed->switchTo(name);
}

void RtmpSource::review()
{
    if (!_session->link() || (_feed && _feed->hasFailed()))
        return destroy();
    if (_feed)
        _feed->review();
    if (_reviews.pending())
        watchForSilence();
}

void RtmpSource::watchForSilence()
{
    const auto& pipeline = _host->pipeline();
    const auto now = Loop::current().now();
    _hasPlayed |= !pipeline.filling();
    if (!pipeline.filling() || pipeline.paused() || pipeline.dataEnded())
        _lastContent = now;

    const auto silence = now - std::max(_lastContent, _feed ? _feed->lastHeard() : 0ms);
    if (silence >= (_hasPlayed ? SILENCE_LIMIT : SILENCE_LIMIT_AT_START))
        _session->hangUp();
}

} // namespace runtime
