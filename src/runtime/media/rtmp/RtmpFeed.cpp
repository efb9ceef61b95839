#include "runtime/media/rtmp/RtmpFeed.h"

#include "runtime/base/Loop.h"
#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/pipeline/Pipeline.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr auto QUIET = 200ms;
constexpr double LONGEST_STEP_S = 10;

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
    if (packet.decodeTimeS <= reachedS(packet.track))
        return false;

    const double furthestS = std::ranges::max(_reachedS);
    if (furthestS > -INFINITE && packet.decodeTimeS > furthestS + LONGEST_STEP_S) {
        if (!confirmsJump(packet)) {
            _stray = std::move(packet);
            return false;
        }
        admit(*std::exchange(_stray, std::nullopt));
    }
    admit(std::move(packet));
    return true;
}

/// A gap in the programme moves every track. One that jumps alone has a broken time stamp, which would make
/// the buffer look full and all that follows look like a repeat.
bool RtmpFeed::confirmsJump(const Packet& packet) const
{
    const bool hasOneTrack = std::ranges::min(_reachedS) == -INFINITE;
    return _stray && std::abs(packet.decodeTimeS - _stray->decodeTimeS) <= LONGEST_STEP_S
        && (hasOneTrack || packet.track != _stray->track);
}

void RtmpFeed::admit(Packet packet)
{
    _reachedS[static_cast<std::size_t>(packet.track)] = packet.decodeTimeS;
    pipeline().push(std::move(packet));
    _channel->setReading(pipeline().wantsData());
}

double RtmpFeed::reachedByAllS() const
{
    const auto [least, most] = std::ranges::minmax(_reachedS);
    return least == -INFINITE ? most : least;
}

void RtmpFeed::setReached(double timeS)
{
    _reachedS.fill(timeS);
    _stray.reset();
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
