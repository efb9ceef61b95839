#include "runtime/media/rtmp/LiveFeed.h"

#include "runtime/media/MediaClient.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/pipeline/Pipeline.h"
#include "runtime/media/rtmp/RtmpSession.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace runtime {

namespace {

/// nginx starts a live stream of any name, so only silence tells that there is none.
constexpr auto SWITCH_TIMEOUT = 15s;
/// Time stamps that differ by more come from another clock: the encoder has restarted, or is another one.
constexpr double SAME_CLOCK_S = 10;
constexpr double USUAL_FRAME_S = 0.04;
/// How much of the new encoding may wait for the old one to catch up.
constexpr double LONGEST_WAIT_S = 4;
constexpr std::size_t MAX_WAITING_BYTES = 8 << 20;
/// How much further than its buffer time the playhead may lag behind the newest media before it skips ahead.
constexpr double LONGEST_LAG_S = 2;

} // namespace

/// The new encoding on its own connection, from a keyframe on, until it takes over.
class LiveFeed::Successor final : public RtmpChannel::Listener {
public:
    Successor(const RtmpSession& session, Track leadingTrack)
        : channel(make<RtmpChannel>(session.createSibling()))
        , _leadingTrack(leadingTrack)
    {
    }

    bool hasFailed() const { return _wasRefused || !channel->session().link(); }

    bool hasWaitedLongEnough() const
    {
        return packets.back().decodeTimeS - packets.front().decodeTimeS > LONGEST_WAIT_S || _bytes > MAX_WAITING_BYTES;
    }

    void skipToNextKeyframe()
    {
        do {
            _bytes -= sizeof(Packet) + packets.front().data.size();
            packets.pop_front();
        } while (!packets.empty() && !isEntryPoint(packets.front()));
    }

    const std::shared_ptr<RtmpChannel> channel;
    std::deque<Packet> packets;
    std::optional<List> metadata;

private:
    bool isEntryPoint(const Packet& packet) const { return packet.keyframe && packet.track == _leadingTrack; }

    void onCreated() override { channel->setListener(weak(this)); }
    void onNews(News news) override { _wasRefused |= news == News::NotFound || news == News::Failed; }

    void onPacket(Packet packet) override
    {
        if (packets.empty() && !isEntryPoint(packet))
            return;
        _bytes += sizeof(Packet) + packet.data.size();
        packets.push_back(std::move(packet));
    }

    void onData(std::string_view name, const List& arguments, double) override
    {
        if (name == IMediaClient::ON_META_DATA)
            metadata = arguments;
    }

    Track _leadingTrack;
    std::size_t _bytes = 0;
    bool _wasRefused = false;
};

LiveFeed::LiveFeed(IStreamHost& host, std::shared_ptr<RtmpChannel> channel, std::string name)
    : RtmpFeed(host, std::move(channel), std::move(name))
    , _firstSession(shared(&_channel->session()))
{
}

void LiveFeed::onSeek(double targetS)
{
    _entryPointsS.clear();
    _startS = targetS;
    _offsetS.reset();
}

void LiveFeed::review()
{
    RtmpFeed::review();
    if (!_channel->session().link())
        return _firstSession->hangUp();

    if (const double lengthS = pipeline().bufferTimeS(); lengthS > _toldBufferLengthS)
        _channel->setBufferLength(_toldBufferLengthS = lengthS);
    keepUp();

    if (_switch == Switch::None && switchIsDue()) {
        _switch = Switch::Probing;
        _switchRequestedAt = now();
        _channel->session().probeForSecondStream({this, &LiveFeed::onProbed});
    } else if (_switch != Switch::None && now() - _switchRequestedAt >= SWITCH_TIMEOUT) {
        abandonSwitch();
    } else if (_successor) {
        reviewSuccessor();
    }

    if (_publisherHasLeft && hasFallenQuiet() && _switch == Switch::None && !pipeline().dataEnded())
        _host.onEndOfData();
}

/// What a slow line held back arrives in a burst once it recovers. It is old by then, and thin where the server dropped
/// frames to keep up, so the stream goes on from its buffer time before the newest media, as it would have on a good
/// line.
void LiveFeed::keepUp()
{
    auto& line = pipeline();
    while (!_entryPointsS.empty() && _entryPointsS.front() <= line.timeS())
        _entryPointsS.pop_front();
    if (!line.filling() && line.bufferLengthS() > line.bufferTimeS() + LONGEST_LAG_S)
        skipToEntryPointBefore(line.bufferedUntilS() - line.bufferTimeS());
}

/// A keyframe lets the picture go on at once, where any other point would leave it standing until one is decoded.
void LiveFeed::skipToEntryPointBefore(double timeS)
{
    const auto after = std::ranges::upper_bound(_entryPointsS, timeS);
    if (after != _entryPointsS.begin())
        pipeline().skipTo(*std::prev(after));
}

void LiveFeed::onNews(News news)
{
    if (onSwitchNews(news))
        return;
    if (news == News::Stopped || news == News::Completed)
        _publisherHasLeft = true;
    else
        report(news);
}

void LiveFeed::onPacket(Packet packet)
{
    noteHeard();
    if (pipeline().dataEnded())
        return;
    _publisherHasLeft = false;
    if (_switch != Switch::Arriving || (isEntryPoint(packet) && spliceAt(packet)))
        take(std::move(packet));
}

void LiveFeed::onData(std::string_view name, const List& arguments, double timeS)
{
    const bool isSwitchingInBand = _switch == Switch::Accepted || _switch == Switch::Arriving;
    if (name == IMediaClient::ON_META_DATA && isSwitchingInBand)
        _nextMetadata = arguments;
    else if (_offsetS)
        _host.onMessage(
            name, arguments, std::abs(timeS + *_offsetS - endS()) <= SAME_CLOCK_S ? timeS + *_offsetS : endS());
}

void LiveFeed::onProbed(bool keepsSeveralStreams)
{
    if (_switch != Switch::Probing)
        return;
    if (keepsSeveralStreams) {
        _switch = Switch::Requested;
        _channel->switchStream(_name, wantedName(), std::nullopt);
    } else {
        _switch = Switch::OverSecondConnection;
        _successor = make<Successor>(*_firstSession, leadingTrack());
        _successor->channel->setBufferLength(_toldBufferLengthS);
        _successor->channel->play(wantedName());
    }
}

/// True when the news was about the switch.
bool LiveFeed::onSwitchNews(News news)
{
    const bool awaitsAnswer = _switch == Switch::Requested || _switch == Switch::Interrupted;
    const bool isOpen = awaitsAnswer || _switch == Switch::Accepted;
    if (awaitsAnswer && news == News::Stopped)
        _switch = Switch::Interrupted;
    else if (awaitsAnswer && news == News::SwitchAccepted)
        _switch = Switch::Accepted;
    else if ((awaitsAnswer && news == News::Started) || (isOpen && news == News::Switched))
        _switch = Switch::Arriving;
    else if (isOpen && (news == News::NotFound || news == News::Failed))
        abandonSwitch();
    else
        return false;
    return true;
}

void LiveFeed::reviewSuccessor()
{
    if (_successor->hasFailed())
        return abandonSwitch();

    while (!_successor->packets.empty()) {
        const auto& keyframe = _successor->packets.front();
        const bool isAhead = _offsetS && !isOffTheTimeLine(keyframe) && keyframe.timeS + *_offsetS > reachedByAllS();
        if (isAhead && !_publisherHasLeft && !_successor->hasWaitedLongEnough())
            return;

        _nextMetadata = _successor->metadata;
        if (spliceAt(keyframe)) {
            const auto successor = std::exchange(_successor, nullptr);
            _channel = successor->channel;
            _firstSession->takeOver(_channel->session());
            _channel->setListener(weak(this));
            for (auto& packet : successor->packets)
                onPacket(std::move(packet));
            return;
        }
        _successor->skipToNextKeyframe();
    }
}

bool LiveFeed::spliceAt(const Packet& keyframe)
{
    const double offsetS = _offsetS && !isOffTheTimeLine(keyframe) ? *_offsetS : endS() - keyframe.decodeTimeS;
    const double timeS = keyframe.timeS + offsetS;
    if (!pipeline().splice(timeS))
        return false;
    _offsetS = offsetS;
    _switch = Switch::None;
    // The new encoding follows on from its keyframe. Measured against the start of the time line instead, it would look
    // as if it came from another clock once the splice lay more than a few seconds in, and be moved back behind the
    // playhead.
    _startS = timeS;
    std::erase_if(_entryPointsS, [timeS](double entryS) { return entryS >= timeS; });
    setReached(-INFINITE);
    completeSwitch(timeS);
    return true;
}

void LiveFeed::abandonSwitch()
{
    if (_switch == Switch::Interrupted || _switch == Switch::Arriving)
        _channel->switchStream(wantedName(), _name, std::nullopt);
    _switch = Switch::None;
    _successor.reset();
    failSwitch();
}

void LiveFeed::take(Packet packet)
{
    if (!_offsetS || isOffTheTimeLine(packet))
        _offsetS = endS() - packet.decodeTimeS;
    packet.timeS += *_offsetS;
    packet.decodeTimeS += *_offsetS;
    const bool isEntry = isEntryPoint(packet);
    const double timeS = packet.timeS;
    if (push(std::move(packet)) && isEntry)
        _entryPointsS.push_back(timeS);
}

/// Where a packet would follow on.
double LiveFeed::endS() const
{
    return std::max({_startS, reachedS(Track::Video) + USUAL_FRAME_S, reachedS(Track::Audio) + USUAL_FRAME_S});
}

bool LiveFeed::isOffTheTimeLine(const Packet& packet) const
{
    return std::abs(packet.decodeTimeS + *_offsetS - endS()) > SAME_CLOCK_S;
}

} // namespace runtime
