#include "runtime/media/pipeline/RateMeter.h"

#include "runtime/base/Loop.h"

#include <cmath>

namespace runtime {

namespace {

constexpr Seconds WINDOW = 2s;
constexpr Milliseconds SLOT = 100ms;
constexpr Seconds HALF_LIFE = 1s;

} // namespace

void RateMeter::record(std::size_t bytes, Milliseconds busy)
{
    const auto now = Loop::current().now();
    while (!_recent.empty() && _recent.front().start <= now - WINDOW)
        _recent.pop_front();
    if (_recent.empty() || now - _recent.back().start >= SLOT)
        _recent.push_back({now, 0});
    _recent.back().bytes += bytes;

    if (busy <= 0ms)
        return;
    const double weight = std::exp2((_weighedAt - now) / HALF_LIFE);
    _weighedAt = now;
    _burstBytes = _burstBytes * weight + bytes;
    _burstTime = _burstTime * weight + busy;
}

double RateMeter::currentBytesPerSecond() const
{
    const auto since = Loop::current().now() - WINDOW;
    double bytes = 0;
    for (const auto& slot : _recent)
        bytes += slot.start > since ? slot.bytes : 0;
    return bytes / WINDOW.count();
}

double RateMeter::maxBytesPerSecond() const
{
    return _burstTime > 0s ? _burstBytes / _burstTime.count() : 0;
}

} // namespace runtime
