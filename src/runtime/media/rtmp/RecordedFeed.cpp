#include "runtime/media/rtmp/RecordedFeed.h"

#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/pipeline/Pipeline.h"
#include "runtime/media/rtmp/RtmpSession.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr auto ANSWER_TIMEOUT = 30s;
constexpr int MAX_RETRIES = 4;
/// nginx goes to the first keyframe after the time that it is given.
constexpr double JUST_BEFORE_S = 0.001;
constexpr double USUAL_KEYFRAME_INTERVAL_S = 2;
constexpr double SHORTEST_STEP_BACK_S = 0.25;
constexpr double LONGEST_STEP_BACK_S = 10;
constexpr double LONGEST_FRAME_S = 1;
/// So much sound without a keyframe means that the picture has ended, or is a still.
constexpr std::size_t MAX_EARLY_SOUND = 256;
constexpr double EARLY_SOUND_REACH_S = 1;

/// A switch keeps this much of the old encoding: a shorter buffer would itself be a reason to switch down.
constexpr double SPLICE_LEAD_S = 5;
/// Time for the new keyframe to arrive.
constexpr double SPLICE_MARGIN_S = 0.3;
constexpr double HELD_WHILE_PAUSED_S = 2;

constexpr double LEAST_READ_AHEAD_S = 12;
constexpr double READ_AHEAD_BEYOND_BUFFER_TIME_S = 4;
constexpr double IN_FLIGHT_S = RtmpChannel::IN_FLIGHT_S;
/// With more than this sent and not yet arrived, it is the link that sets the pace.
constexpr double CONGESTED_S = IN_FLIGHT_S / 2;
constexpr double LEAST_BUFFER_LENGTH_S = 0.1;
constexpr double BUFFER_LENGTH_STEP_S = 1;

} // namespace

RecordedFeed::RecordedFeed(IStreamHost& host, std::shared_ptr<RtmpChannel> channel, std::string name, bool hasMetadata)
    : RtmpFeed(host, std::move(channel), std::move(name))
    , _hasMetadata(hasMetadata)
{
}

void RecordedFeed::onSeek(double targetS)
{
    _seekTargetS = targetS;
    _keyframes.clear();
    _holdsTheRest = _isCatchingUp = false;
    setGoal(Goal::Seek);
    if (_phase == Phase::Asking || awaitsSwitchAnswer())
        _mustAskAgain = true;
    else
        ask();
}

void RecordedFeed::review()
{
    RtmpFeed::review();
    reviewPause();
    if (_phase == Phase::Streaming && _switch == Switch::None && switchIsDue())
        beginSwitch();
    reviewPacing();
    reviewDeadlines();
}

bool RecordedFeed::awaitsEnd() const
{
    const bool followsOn = (_phase == Phase::Streaming || _phase == Phase::Paused) && !awaitsSwitchAnswer();
    return followsOn && _serverHasFinished && !pipeline().dataEnded();
}

void RecordedFeed::onNews(News news)
{
    if (onSwitchNews(news))
        return;
    if (_phase == Phase::Asking && news == _awaitedAnswer)
        return onAnswered();

    switch (news) {
    case News::Stopped:
    case News::Completed:
        return onStopped(news);
    case News::SeekFailed:
        return onSeekRefused(status::SEEK_FAILED);
    case News::SeekOutOfRange:
        return onSeekRefused(status::SEEK_INVALID_TIME);
    case News::HeaderMissing:
        return onHeaderMissing();
    default:
        return report(news);
    }
}

void RecordedFeed::onPacket(Packet packet)
{
    noteHeard();
    if (_phase == Phase::Asking || _mustAskAgain)
        return;

    _arrivedS = packet.decodeTimeS;
    if (_phase == Phase::Landing)
        approach(std::move(packet));
    else
        take(std::move(packet));
    reviewPacing();
}

void RecordedFeed::onData(std::string_view name, const List& arguments, double timeS)
{
    const bool followsOn = (_phase == Phase::Streaming || _phase == Phase::Paused) && !_mustAskAgain;
    if (name != IMediaClient::ON_META_DATA) {
        if (followsOn && timeS >= reachedByAllS() && timeS >= _seekTargetS)
            _host.onMessage(name, arguments, timeS);
    } else if (_switch != Switch::None) {
        _nextMetadata = arguments;
    } else if (!std::exchange(_hasMetadata, true)) {
        _host.onMessage(name, arguments, NaN);
    }
}

// Asking

void RecordedFeed::setGoal(Goal goal)
{
    _goal = goal;
    _retries = 0;
}

void RecordedFeed::ask()
{
    const bool isPaused = _phase == Phase::Paused;
    const double fromS = _headers == Headers::Fetching ? 0 : startForGoal();
    expect(isPaused ? News::Unpaused : News::Sought, fromS);
    // nginx ignores the time that comes with the end of a pause, so that needs the seek too.
    _channel->seek(fromS);
    if (isPaused)
        _channel->setPaused(false, fromS);
}

void RecordedFeed::expect(News answer, double fromS)
{
    _staleS = inFlightS();
    _phase = Phase::Asking;
    _awaitedAnswer = answer;
    _mustAskAgain = false;
    _askedFromS = _arrivedS = fromS;
    _askedAt = now();
    reviewPacing();
}

void RecordedFeed::onAnswered()
{
    // The server answers behind all that it had sent before.
    _staleS = 0;
    _phase = Phase::Landing;
    _serverHasFinished = false;
    _earlySound.clear();
    if (_mustAskAgain)
        ask();
}

void RecordedFeed::onSeekRefused(std::string_view code)
{
    if (_phase != Phase::Asking)
        return;
    const bool wasWanted = _goal == Goal::Seek && !_mustAskAgain;
    if (_awaitedAnswer == News::Sought)
        onAnswered();
    if (wasWanted)
        _host.onSeekRefused(code);
}

void RecordedFeed::onStopped(News news)
{
    if (_phase == Phase::Asking)
        return;
    noteHeard();
    _serverHasFinished = true;
    if (_phase != Phase::Landing || news != News::Completed || askFurtherBack())
        return;
    if (_switch == Switch::Arriving) {
        _switch = Switch::None;
        completeSwitch(pipeline().bufferedUntilS());
    }
    _phase = Phase::Streaming;
}

void RecordedFeed::onHeaderMissing()
{
    if (_phase == Phase::Landing && _headers == Headers::Assumed) {
        _headers = Headers::Fetching;
        ask();
    }
}

double RecordedFeed::startForGoal() const
{
    const double intervalS = _keyframeIntervalS > 0 ? _keyframeIntervalS : USUAL_KEYFRAME_INTERVAL_S;
    const double stepS = std::clamp(intervalS, SHORTEST_STEP_BACK_S, LONGEST_STEP_BACK_S);
    double startS = (_goal == Goal::Seek ? _seekTargetS : pipeline().timeS()) - stepS;

    const auto wasReached = [this](const Keyframe& keyframe) { return keyframe.decodeTimeS <= reachedByAllS(); };
    if (_goal == Goal::Splice && !_keyframes.empty()) {
        const auto* candidate = spliceCandidate();
        startS = (candidate ? *candidate : _keyframes.back()).decodeTimeS - JUST_BEFORE_S;
    } else if (const auto last = std::find_if(_keyframes.rbegin(), _keyframes.rend(), wasReached);
        _goal == Goal::Continue && last != _keyframes.rend()) {
        startS = last->decodeTimeS - JUST_BEFORE_S;
    }
    return std::max(startS - stepS * ((1 << _retries) - 1), 0.0);
}

// Landing

void RecordedFeed::approach(Packet packet)
{
    if (_headers == Headers::Fetching) {
        _headers = Headers::Fetched;
        return ask();
    }

    if (packet.track != leadingTrack()) {
        // Only the latest unbroken run can belong to the new position.
        if (!_earlySound.empty() && packet.decodeTimeS < _earlySound.back().decodeTimeS)
            _earlySound.clear();
        _earlySound.push_back(std::move(packet));
        if (_earlySound.size() > MAX_EARLY_SOUND && _goal == Goal::Splice)
            _earlySound.pop_front();
        else if (_earlySound.size() > MAX_EARLY_SOUND)
            land(_earlySound.front().decodeTimeS);
        return;
    }

    const bool overlaps = _goal == Goal::Continue && !_isCatchingUp && packet.decodeTimeS <= reachedS(packet.track);
    // nginx can send a few packets from the old position after its answer.
    const bool isStale = packet.decodeTimeS < _askedFromS - LONGEST_STEP_BACK_S;
    if (isStale || (!packet.keyframe && !overlaps))
        return;
    const double landingS = _goal == Goal::Seek ? packet.timeS : packet.decodeTimeS;
    if (landingS > latestLandingS() && askFurtherBack())
        return;
    if (_goal == Goal::Splice && !makeWayFor(packet))
        return;
    land(packet.decodeTimeS);
    take(std::move(packet));
}

double RecordedFeed::latestLandingS() const
{
    if (_goal == Goal::Seek)
        return _seekTargetS + JUST_BEFORE_S;
    return std::max(reachedS(leadingTrack()), pipeline().timeS()) + (_goal == Goal::Splice ? SEAM_S : 0);
}

bool RecordedFeed::askFurtherBack()
{
    if (_retries == MAX_RETRIES || (_askedFromS == 0 && _retries > 0))
        return false;
    ++_retries;
    ask();
    return true;
}

/// False when a later keyframe will do better.
bool RecordedFeed::makeWayFor(const Packet& keyframe)
{
    double takeoverS = keyframe.timeS;
    if (pipeline().splice(keyframe.timeS)) {
        setReached(-INFINITE);
        std::erase_if(_keyframes, [takeoverS](const Keyframe& old) { return old.timeS >= takeoverS; });
    } else if (const auto* later = spliceCandidate(); later && later->timeS > keyframe.timeS) {
        return false;
    } else if (_holdsTheRest) {
        // The programme ends before another keyframe, so the new encoding is only for seeks.
        takeoverS = pipeline().timeS();
        setReached(INFINITE);
    } else {
        // The old encoding will run out before the next keyframe, so the new one takes over between two.
        takeoverS = std::max(reachedS(leadingTrack()), pipeline().timeS());
        _isCatchingUp = true;
    }
    _switch = Switch::None;
    completeSwitch(takeoverS);
    return true;
}

void RecordedFeed::land(double decodeTimeS)
{
    _phase = Phase::Streaming;
    if (_switch == Switch::Arriving) {
        _switch = Switch::None;
        completeSwitch(_seekTargetS);
    }
    _goal = Goal::Continue;

    const auto sound = std::exchange(_earlySound, {});
    const auto belongs = [=](const Packet& each) {
        return std::abs(each.decodeTimeS - decodeTimeS) <= EARLY_SOUND_REACH_S;
    };
    std::for_each(std::ranges::find_if(sound, belongs), sound.end(), [this](const Packet& each) { push(each); });
}

void RecordedFeed::take(Packet packet)
{
    if (_isCatchingUp && packet.track == Track::Video) {
        _isCatchingUp = packet.hidden = packet.decodeTimeS <= reachedS(Track::Video);
        if (packet.hidden)
            return pipeline().push(std::move(packet));
    }

    const Keyframe keyframe{packet.decodeTimeS, packet.timeS};
    const bool isKeyframe = isEntryPoint(packet);
    const bool followsOn = packet.decodeTimeS - reachedS(packet.track) <= LONGEST_FRAME_S;
    if (!push(std::move(packet)) || !isKeyframe)
        return;

    if (followsOn && !_keyframes.empty())
        _keyframeIntervalS = std::max(_keyframeIntervalS, keyframe.timeS - _keyframes.back().timeS);
    _keyframes.push_back(keyframe);
    while (_keyframes.size() > 2 && _keyframes[2].timeS <= pipeline().timeS())
        _keyframes.pop_front();
}

// Switching

void RecordedFeed::beginSwitch()
{
    // A server that starts afresh needs a keyframe ahead to start from, unless nothing plays that could be disturbed.
    if (!spliceCandidate() && !_serverHasFinished && !pipeline().filling())
        return;

    setGoal(Goal::Splice);
    _switch = Switch::Requested;
    _switchRequestedAt = now();
    _switchStartS = startForGoal();
    _holdsTheRest = _serverHasFinished;
    _staleS = inFlightS();
    reviewPacing();
    _channel->switchStream(_name, wantedName(), _switchStartS);
}

/// True when the news was about the switch.
bool RecordedFeed::onSwitchNews(News news)
{
    const bool isRefusal = news == News::NotFound || news == News::Failed;
    if (_switch == Switch::Requested && news == News::Stopped) {
        _switch = Switch::Interrupted;
    } else if (awaitsSwitchAnswer() && news == News::Started) {
        _switch = Switch::Arriving;
        _headers = Headers::Assumed;
        _channel->forgetHeaders();
        _askedFromS = _arrivedS = _switchStartS;
        _askedAt = now();
        onAnswered();
    } else if (awaitsSwitchAnswer() && news == News::SwitchAccepted) {
        _switch = Switch::Accepted;
        if (_mustAskAgain)
            ask();
    } else if (_switch == Switch::Accepted && news == News::Switched) {
        _switch = Switch::Arriving;
        if (_phase == Phase::Streaming) {
            setGoal(Goal::Splice);
            onAnswered();
        }
    } else if (_switch == Switch::Accepted && news == News::Completed && _phase == Phase::Streaming) {
        abandonSwitch();
        onStopped(news);
    } else if ((awaitsSwitchAnswer() || _switch == Switch::Accepted) && isRefusal) {
        abandonSwitch();
    } else {
        return false;
    }
    return true;
}

void RecordedFeed::abandonSwitch()
{
    const bool mustRestart = std::exchange(_switch, Switch::None) == Switch::Interrupted;
    failSwitch();
    if (_goal == Goal::Splice)
        setGoal(Goal::Continue);

    if (mustRestart) {
        expect(News::Started, startForGoal());
        _channel->playRecordedFrom(_name, _askedFromS);
    } else if (_mustAskAgain && _phase != Phase::Asking) {
        ask();
    }
}

const RecordedFeed::Keyframe* RecordedFeed::spliceCandidate() const
{
    // On a congested link the new encoding queues behind the old one, so all that is held has to bridge the wait.
    const bool isCongested = !_serverHasFinished && serverClockS() + _toldBufferLengthS - _arrivedS > CONGESTED_S;
    const double wantedS = isCongested && _switch != Switch::Arriving ? INFINITE : pipeline().timeS() + SPLICE_LEAD_S;
    const auto far = std::ranges::lower_bound(_keyframes, wantedS, {}, &Keyframe::timeS);
    if (far != _keyframes.end())
        return &*far;
    const bool lastWillDo =
        !_keyframes.empty() && _keyframes.back().timeS >= pipeline().earliestSpliceS() + SPLICE_MARGIN_S;
    return lastWillDo ? &_keyframes.back() : nullptr;
}

// Keeping pace

void RecordedFeed::reviewPause()
{
    if (_phase == Phase::Paused && !pipeline().paused()) {
        setGoal(Goal::Continue);
        return ask();
    }

    const bool holdsEnough = !pipeline().filling() && pipeline().bufferLengthS() >= HELD_WHILE_PAUSED_S;
    const bool isSending = _phase == Phase::Streaming && _switch == Switch::None && !_serverHasFinished;
    if (pipeline().paused() && holdsEnough && isSending) {
        _phase = Phase::Paused;
        _channel->setPaused(true, pipeline().timeS());
    }
}

double RecordedFeed::serverClockS() const
{
    return _askedFromS + Seconds(now() - _askedAt).count();
}

double RecordedFeed::inFlightS() const
{
    return std::clamp(serverClockS() + _toldBufferLengthS - _arrivedS, 0.0, IN_FLIGHT_S);
}

/// A server sends up to its own clock plus the buffer length that it was told.
void RecordedFeed::reviewPacing()
{
    if (_phase == Phase::Paused || (_phase == Phase::Streaming && _serverHasFinished))
        return;

    const double readAheadS = std::max(pipeline().bufferTimeS() + READ_AHEAD_BEYOND_BUFFER_TIME_S, LEAST_READ_AHEAD_S);
    const double wantedUntilS = std::min(pipeline().timeS() + readAheadS, _arrivedS + IN_FLIGHT_S);
    // Until the server answers, what it sent before is still on its way, and a server that starts anew sends from the
    // new start as far as it was last told, all at once.
    const double mostS = _phase == Phase::Asking || awaitsSwitchAnswer()
        ? std::max(IN_FLIGHT_S - _staleS, LEAST_BUFFER_LENGTH_S)
        : INFINITE;
    const double lengthS = _headers == Headers::Fetching
        ? LEAST_BUFFER_LENGTH_S
        : std::clamp(wantedUntilS - serverClockS(), LEAST_BUFFER_LENGTH_S, mostS);
    // Small changes wait, but not one that would let too much be on its way.
    if (std::abs(lengthS - _toldBufferLengthS) >= BUFFER_LENGTH_STEP_S || _toldBufferLengthS > mostS) {
        _toldBufferLengthS = lengthS;
        _channel->setBufferLength(lengthS);
    }
}

void RecordedFeed::reviewDeadlines()
{
    const bool switchIsOpen = awaitsSwitchAnswer() || _switch == Switch::Accepted;
    if (_phase == Phase::Asking && now() - _askedAt >= ANSWER_TIMEOUT)
        _channel->session().hangUp();
    else if (switchIsOpen && now() - _switchRequestedAt >= ANSWER_TIMEOUT)
        abandonSwitch();

    if (awaitsEnd() && hasFallenQuiet())
        _host.onEndOfData();
}

} // namespace runtime
