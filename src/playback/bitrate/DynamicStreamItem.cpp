/*
 * Keeps the rungs ordered by rate and answers lookups by index, with disabled rungs holding their
 * place so that indices stay put.
 */
#include "playback/bitrate/DynamicStreamItem.h"

#include "runtime/base/Number.h"

#include <algorithm>

namespace playback {

void DynamicStreamItem::addStream(std::string_view streamName, double bitRate)
{
    // Not a sort, which would be undefined for a rate that is NaN.
    const auto higher = std::ranges::find_if(_streams, [&](const auto& rung) { return rung.rate > bitRate; });
    // With rungs of 300 and 800, a rate of 500 becomes rung 1 and moves 800 to rung 2. No rung
    // compares higher than NaN, so that goes last.
    _streams.insert(higher, {std::string(streamName), bitRate});
}

double DynamicStreamItem::getRateAt(int index) const
{
    const auto* rung = find(index);
    return rung && rung->enabled ? rung->rate : runtime::NaN;
}

std::optional<std::string> DynamicStreamItem::getNameAt(int index) const
{
    const auto* rung = find(index);
    return rung ? std::optional(rung->name) : std::nullopt;
}

void DynamicStreamItem::setMaxBitrate(double maxBitrate)
{
    for (auto& rung : _streams)
        rung.enabled = rung.rate <= maxBitrate;
}

void DynamicStreamItem::lock(int index)
{
    _lockLevel = index;
    _lockedAtMs = runtime::uptimeMs();
}

bool DynamicStreamItem::isLockedAt(int index) const
{
    // After lock(2), rungs 2 and 3 are locked, and 0 and 1 are not. A later call to lock replaces
    // the earlier one.
    return _lockLevel && index >= *_lockLevel && runtime::uptimeMs() - _lockedAtMs < LOCK_INTERVAL.count();
}

const DynamicStreamBitrate* DynamicStreamItem::find(int index) const
{
    // The pointer leads into the vector, so it must not be kept across addStream.
    return index >= 0 && index < streamCount() ? &_streams[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace playback
