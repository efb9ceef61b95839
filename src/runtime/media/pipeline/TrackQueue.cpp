#include "runtime/media/pipeline/TrackQueue.h"

#include <algorithm>

namespace runtime {

namespace {

/// Sound decoders need a few frames before the one that is wanted.
constexpr double RUN_UP_S = 0.25;

/// With the record's own size, so that a flood of empty packets is bounded too.
std::size_t weightOf(const Packet& packet)
{
    return sizeof packet + packet.data.size();
}

} // namespace

TrackQueue::TrackQueue(Task onChange)
    : _onChange(std::move(onChange))
{
}

TrackQueue::~TrackQueue() = default;

void TrackQueue::work(const std::stop_token& stop)
{
    Decoder decoder;
    std::unique_lock lock(_mutex);
    auto flushCount = _flushCount;
    while (_workToDo.wait(lock, stop, [&] { return hasInput() && !_failed && hasRoom(); }) && !stop.stop_requested()) {
        const bool flushed = std::exchange(flushCount, _flushCount) != _flushCount;
        auto input = takeInput();
        const bool ahead = input && isShownAhead(*input);
        _decoding = true;
        lock.unlock();

        if (flushed)
            decoder.reset();
        auto frames = !input ? decoder.drain()
            : ahead          ? decoder.decodeAhead(std::move(*input))
                             : decoder.decode(*input);

        lock.lock();
        if (flushCount == _flushCount)
            deliver(std::move(frames), !input, decoder.broken(), ahead);
    }
}

/// Nothing stands for the end of the data.
std::optional<Packet> TrackQueue::takeInput()
{
    if (_packets.empty()) {
        _drainDue = false;
        return std::nullopt;
    }
    skipToPlayhead();
    auto packet = takeFirst();
    if (!packet.hidden)
        _committedS = std::max(_committedS, packet.timeS);
    packet.hidden = packet.hidden || isOnlyOnTheWay(packet);
    if (!packet.hidden && packet.timeS <= _playheadS + SAME_TIME_S)
        _reachedS = std::max(_reachedS, packet.timeS);
    return packet;
}

/// A seek shows the last picture up to its target. The decoder may leave out earlier ones that nothing refers to, and
/// of those that others refer to, it need not give out any that a later one up to the target replaces: one that is
/// still to come, or one that has gone into the decoder already, since a reordered picture is decoded after pictures
/// that are shown after it.
bool TrackQueue::isOnlyOnTheWay(const Packet& packet) const
{
    if (_primed || packet.track != Track::Video)
        return false;
    if (packet.timeS < _reachedS - SAME_TIME_S)
        return true;
    const double targetS = _playheadS + SAME_TIME_S;
    for (const auto& later : _packets) {
        // Pictures are presented no earlier than they are decoded, so none from here on comes by the target.
        if (later.decodeTimeS > targetS)
            return false;
        if (!later.hidden && packet.timeS < later.timeS && later.timeS <= targetS)
            return true;
    }
    return false;
}

/// The first picture of a play is its keyframe's, which the decoder gives out only once the two or three after it in
/// decoding order have come in, since any of them might be shown before it: some 15 ms at 720p while the caches are
/// cold. Decoded by itself and drained, it comes at once, and is then decoded again with them. That is sound only where
/// no later picture is shown before it. An IDR picture begins the stream afresh, so nothing from before it is shown
/// after it, and in the streams that encoders make, what follows it is shown after it too. Packets already here that
/// are to be shown before it keep it from coming ahead; one that the decoder gives all the same is dropped as late, so
/// that the screen never goes back.
bool TrackQueue::isShownAhead(const Packet& packet) const
{
    if (_primed || packet.track != Track::Video || !packet.keyframe || packet.hidden
        || packet.timeS < _playheadS - SAME_TIME_S || !Decoder::startsAfresh(packet))
        return false;
    for (const auto& later : _packets) {
        // Pictures are presented no earlier than they are decoded, so none from here on comes before the keyframe.
        if (later.decodeTimeS >= packet.timeS)
            return true;
        if (later.timeS < packet.timeS - SAME_TIME_S)
            return false;
    }
    return true;
}

Packet TrackQueue::takeFirst()
{
    auto packet = std::move(_packets.front());
    _packets.pop_front();
    _bytes -= weightOf(packet);
    return packet;
}

/// Nothing before a keyframe that the playhead has passed is needed any more.
void TrackQueue::skipToPlayhead()
{
    std::size_t needless = 0;
    for (std::size_t index = 0; index < _packets.size(); ++index) {
        const auto& packet = _packets[index];
        if (packet.timeS > _playheadS - RUN_UP_S)
            break;
        if (packet.keyframe)
            needless = index;
    }
    if (_primed)
        _skipped += needless;
    for (; needless > 0; --needless)
        takeFirst();
}

void TrackQueue::deliver(std::vector<Frame> frames, bool drained, bool broken, bool ahead)
{
    const bool wasPrimed = _primed;
    for (auto& frame : frames)
        _primed = (ahead ? acceptAhead(std::move(frame)) : accept(std::move(frame))) || _primed;
    if (drained) {
        onDrained();
        _primed = true;
    }
    _decoding = false;
    _failed = broken;
    if (broken || (!wasPrimed && (_primed || !hasInput())))
        postChange();
}

void TrackQueue::push(Packet packet)
{
    const std::lock_guard lock(_mutex);
    _bytes += weightOf(packet);
    _packets.push_back(std::move(packet));
    if (_packets.size() == 1)
        _workToDo.notify_one();
}

void TrackQueue::endData()
{
    const std::lock_guard lock(_mutex);
    _drainDue = true;
    _workToDo.notify_one();
}

void TrackQueue::flush(double targetS)
{
    const std::lock_guard lock(_mutex);
    ++_flushCount;
    _packets.clear();
    _bytes = 0;
    _playheadS = targetS;
    _committedS = _reachedS = -INFINITE;
    _primed = _drainDue = _decoding = _failed = false;
    clearOutput();
}

bool TrackQueue::cut(TrackQueue& first, TrackQueue& second, double timeS)
{
    const std::scoped_lock lock(first._mutex, second._mutex);
    timeS -= SAME_TIME_S;
    if (std::max(first._committedS, second._committedS) >= timeS)
        return false;
    first.cutLocked(timeS);
    second.cutLocked(timeS);
    return true;
}

void TrackQueue::cutLocked(double timeS)
{
    while (!_packets.empty() && _packets.back().timeS >= timeS) {
        _bytes -= weightOf(_packets.back());
        _packets.pop_back();
    }
    // Pictures before the cut may refer to reordered ones behind it.
    for (auto& packet : _packets)
        packet.hidden = packet.hidden || packet.timeS >= timeS;
    _drainDue = false;
}

double TrackQueue::committedUntilS() const
{
    const std::lock_guard lock(_mutex);
    return _committedS;
}

std::size_t TrackQueue::heldBytes() const
{
    const std::lock_guard lock(_mutex);
    return _bytes;
}

bool TrackQueue::primed() const
{
    const std::lock_guard lock(_mutex);
    return _primed;
}

bool TrackQueue::settled() const
{
    const std::lock_guard lock(_mutex);
    return _primed || (!hasInput() && !_decoding);
}

bool TrackQueue::failed() const
{
    const std::lock_guard lock(_mutex);
    return _failed;
}

} // namespace runtime
