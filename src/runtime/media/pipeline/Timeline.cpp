/*
 * Keeps each track's reach, and for both tracks together the jumps in decode time and the bytes
 * per second of media. Packets enter through `admit`, which measures a jump against the reach of
 * earlier ones. `cut` pulls the reach back and sets from where `admit` takes packets again, while
 * `advance` trims jumps and byte counts from the front.
 */
#include "runtime/media/pipeline/Timeline.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

/// A track that lags further than this has ended early or is sparse, and nothing waits for it.
constexpr double MAX_SKEW_S = 2;
/// Sound is continuous, whereas pictures alone may well be seconds apart.
constexpr double MIN_HOLE_S = 1;
constexpr double MIN_HOLE_WITHOUT_SOUND_S = 10;
constexpr double USUAL_DURATION_S = 0.02;
constexpr double LONGEST_GUESSED_DURATION_S = 0.2;
constexpr std::size_t RATE_WINDOW_SECONDS = 4;

} // namespace

void Timeline::clear()
{
    for (auto& track : _tracks)
        track = {.expected = track.expected};
    _holes.clear();
    _loads.clear();
    _startS = INFINITE;
}

void Timeline::cut(double timeS)
{
    for (auto& track : _tracks) {
        track.awaitsKeyframe = true;
        track.lastDecodeS = -INFINITE;
        track.decodedUntilS = std::min(track.decodedUntilS, timeS);
        track.endS = std::min(track.endS, timeS);
    }
    of(Track::Video).admitsFromS = timeS - SAME_TIME_S;
    // The old sound may not have got as far as the cut yet. The new then fills the rest.
    auto& audio = of(Track::Audio);
    // Sound that ends at 9.5 before a cut at 10 is admitted from 9.49, so a packet that starts a
    // rounding error early still joins on.
    audio.admitsFromS = audio.endS < timeS ? audio.endS - USUAL_DURATION_S / 2 : timeS - SAME_TIME_S;

    std::erase_if(_holes, [&](const Hole& hole) { return hole.toS >= timeS; });
    std::erase_if(_loads, [&](const Load& load) { return load.second >= timeS; });
}

bool Timeline::admit(const Packet& packet)
{
    auto& track = of(packet.track);
    if (!std::isfinite(packet.timeS + packet.decodeTimeS + packet.durationS) || !packet.config)
        return false;
    if (packet.timeS < track.admitsFromS || (track.awaitsKeyframe && !packet.keyframe))
        return false;

    // Must come before `decodedUntilS` moves, or the packet's own end would hide the jump that
    // leads to it.
    noteHole(packet.decodeTimeS);
    noteLoad(packet);

    const double stepS = packet.decodeTimeS - track.lastDecodeS;
    // Decode times 1.00 and 1.04 give 0.04; a first packet, a step back or a long jump gives 0.02.
    const double guessS = stepS > 0 && stepS <= LONGEST_GUESSED_DURATION_S ? stepS : USUAL_DURATION_S;
    const double durationS = packet.durationS > 0 ? packet.durationS : guessS;
    track.expected = true;
    track.awaitsKeyframe = false;
    track.lastDecodeS = packet.decodeTimeS;
    track.decodedUntilS = packet.decodeTimeS + durationS;
    // Reordering moves a picture a little. An end far beyond this packet came from a broken time stamp.
    const bool endHolds = track.endS < packet.timeS + MAX_SKEW_S;
    track.endS = std::max(endHolds ? track.endS : -INFINITE, packet.timeS + durationS);
    _startS = std::min(_startS, packet.timeS);
    return true;
}

void Timeline::noteHole(double decodeS)
{
    // Time going back takes back the jumps that it crosses.
    while (!_holes.empty() && decodeS <= _holes.back().fromS + MIN_HOLE_S)
        _holes.pop_back();

    const double reachedS = furthestDecodeS();
    const double minimumS = has(Track::Audio) ? MIN_HOLE_S : MIN_HOLE_WITHOUT_SOUND_S;
    // With sound, going from 10 to 15 makes a hole; pictures alone would have to pass 20. The
    // first packet makes none, as the reach is still infinite.
    if (std::isfinite(reachedS) && decodeS > reachedS + minimumS)
        _holes.push_back({reachedS, decodeS});
}

void Timeline::noteLoad(const Packet& packet)
{
    const double second = std::floor(packet.decodeTimeS);
    // A packet from an earlier second counts towards the latest one, so the seconds in the list
    // only rise.
    if (_loads.empty() || second > _loads.back().second)
        _loads.push_back({second, 0});
    _loads.back().bytes += packet.data.size();
}

void Timeline::advance(double timeS)
{
    while (!_holes.empty() && _holes.front().toS <= timeS)
        _holes.pop_front();
    // Four entries stay even when passed, so that a rate remains known.
    while (_loads.size() > RATE_WINDOW_SECONDS && _loads.front().second + RATE_WINDOW_SECONDS < timeS)
        _loads.pop_front();
}

double Timeline::furthestDecodeS() const
{
    return std::max(of(Track::Audio).decodedUntilS, of(Track::Video).decodedUntilS);
}

double Timeline::coveredUntilS() const
{
    double shortestS = furthestDecodeS();
    for (const auto& track : _tracks) {
        if (track.expected)
            shortestS = std::min(shortestS, track.decodedUntilS);
    }
    // Sound to 30 and pictures to 12 give 28, and so does an expected track without packets.
    return std::max(shortestS, furthestDecodeS() - MAX_SKEW_S);
}

double Timeline::endS() const
{
    return std::max(endS(Track::Audio), endS(Track::Video));
}

double Timeline::spanS(double fromS, double toS) const
{
    double spanS = toS - fromS;
    // From 5 to 20, a hole from 10 to 15 leaves 10. One outside the range takes nothing away.
    for (const auto& hole : _holes)
        spanS -= std::max(0.0, std::min(toS, hole.toS) - std::max(fromS, hole.fromS));
    return std::max(0.0, spanS);
}

std::optional<Timeline::Hole> Timeline::nextHole() const
{
    return _holes.empty() ? std::nullopt : std::optional(_holes.front());
}

double Timeline::bytesPerSecond() const
{
    // Counts from the front, where the oldest remaining seconds are. A second without packets has
    // no entry, so it does not lower the rate.
    const auto seconds = std::min(_loads.size(), RATE_WINDOW_SECONDS);
    double bytes = 0;
    for (std::size_t index = 0; index < seconds; ++index)
        bytes += _loads[index].bytes;
    return seconds > 0 ? bytes / seconds : 0;
}

} // namespace runtime
