#include "runtime/media/rtmp/BurstMeter.h"

#include <algorithm>
#include <utility>

namespace runtime {

namespace {

/// A burst's first segment has already crossed the line when the reader wakes.
constexpr std::size_t SEGMENT_BYTES = 1460;
constexpr std::size_t SHORTEST_BURST_BYTES = 4 * SEGMENT_BYTES;
/// A saturated line never falls idle.
constexpr Milliseconds LONGEST_SPAN = 250ms;
/// Below this the reader's own speed is measured, not the line's.
constexpr Milliseconds SHORTEST_SPAN = 1ms;

} // namespace

void BurstMeter::add(std::size_t bytes, Milliseconds span)
{
    _burst.bytes += bytes;
    _burst.span += span;
    if (_burst.span >= LONGEST_SPAN)
        keepBurst();
}

void BurstMeter::endBurst()
{
    if (_burst.bytes >= SHORTEST_BURST_BYTES) {
        _burst.bytes -= SEGMENT_BYTES;
        keepBurst();
    }
    _burst = {};
}

BurstMeter::Amount BurstMeter::take()
{
    return std::exchange(_kept, {});
}

void BurstMeter::keepBurst()
{
    _kept.bytes += _burst.bytes;
    _kept.span += std::max(_burst.span, SHORTEST_SPAN);
    _burst = {};
}

} // namespace runtime
