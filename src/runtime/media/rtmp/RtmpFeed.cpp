#include "runtime/media/rtmp/RtmpFeed.h"

#include "runtime/base/Loop.h"
#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/pipeline/Pipeline.h"

#include <algorithm>

namespace runtime {

namespace {

constexpr auto QUIET = 200ms;

} // namespace

RtmpFeed::RtmpFeed(IStreamHost& host, std::shared_ptr<RtmpChannel> channel, std::string name)
    : _host(host)
    , _channel(std::move(channel))
    , _name(std::move(name))
{
}

void RtmpFeed::onCreated()
{
    _channel->setListener(weak(this));
}

void RtmpFeed::seek(double targetS)
{
    setReached(-INFINITE);
    _takeoverS = -INFINITE;
    onSeek(targetS);
    review();
}

void RtmpFeed::switchTo(std::string_view name)
{
    _wantedNames.emplace_back(name);
    review();
}

void RtmpFeed::review()
{
    _channel->setReading(pipeline().wantsData());
    _channel->recordTraffic(_host.meter());
}

Pipeline& RtmpFeed::pipeline() const
{
    return _host.pipeline();
}

Track RtmpFeed::leadingTrack() const
{
    return _channel->hasVideo() ? Track::Video : Track::Audio;
}

bool RtmpFeed::push(Packet packet)
{
    auto& reachedS = _reachedS[static_cast<std::size_t>(packet.track)];
    if (packet.decodeTimeS <= reachedS)
        return false;
    reachedS = packet.decodeTimeS;
    pipeline().push(std::move(packet));
    _channel->setReading(pipeline().wantsData());
    return true;
}

double RtmpFeed::reachedByAllS() const
{
    const auto [least, most] = std::ranges::minmax(_reachedS);
    return least == -INFINITE ? most : least;
}

void RtmpFeed::setReached(double timeS)
{
    _reachedS.fill(timeS);
}

bool RtmpFeed::switchIsDue() const
{
    return !_wantedNames.empty() && (pipeline().timeS() > _takeoverS || pipeline().ended());
}

void RtmpFeed::completeSwitch(double timeS)
{
    _name = std::move(_wantedNames.front());
    _wantedNames.erase(_wantedNames.begin());
    _takeoverS = timeS;
    _host.onSwitched(timeS);
    if (const auto metadata = std::exchange(_nextMetadata, std::nullopt))
        _host.onMessage(IMediaClient::ON_META_DATA, *metadata, timeS);
}

void RtmpFeed::failSwitch()
{
    _wantedNames.erase(_wantedNames.begin());
    _nextMetadata.reset();
    _host.onSwitchFailed();
}

void RtmpFeed::report(News news)
{
    if (news == News::TooSlow) {
        _host.onServerStatus(statusInfo(status::PLAY_INSUFFICIENT_BANDWIDTH));
    } else if (news == News::NotFound || news == News::Failed) {
        _hasFailed = true;
        _host.onFailed(news == News::Failed ? status::PLAY_FAILED : status::PLAY_STREAM_NOT_FOUND);
    }
}

bool RtmpFeed::hasFallenQuiet() const
{
    return now() - _lastHeard >= QUIET;
}

void RtmpFeed::noteHeard()
{
    _lastHeard = now();
}

Milliseconds RtmpFeed::now()
{
    return Loop::current().now();
}

} // namespace runtime
