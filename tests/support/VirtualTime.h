#pragma once

#include "runtime/base/Date.h"
#include "runtime/base/Loop.h"
#include "runtime/base/Random.h"

#include <deque>

namespace support {

/// The loop, both clocks, the zone and the random source, all moved by hand. Make it the first field
/// of a fixture. An exception that reaches the loop fails the test.
class VirtualTime final : public runtime::Loop, private runtime::WallClock, private runtime::RandomSource {
public:
    /// Where the wall clock starts: Monday 15 June 2015, 12:00 UTC.
    static constexpr double START_EPOCH_MS = 1'434'369'600'000;

    runtime::Milliseconds now() const override { return _now; }

    /// Runs everything that falls due, each at its own time.
    void advance(runtime::Milliseconds span);
    /// Runs what is due now, and what that posts, without moving the clock.
    void settle() { advance(0ms); }
    /// True when nothing at all is scheduled.
    bool idle() const { return !nextDue(); }
    /// The moments so far at which the loop ran something, as often as a real one would have woken.
    int wakes() const { return _wakes; }

    void setEpochMs(double epochMs) { _epochAtStartMs = epochMs - _now.count(); }
    void setZoneOffset(runtime::Milliseconds offset) { _zoneOffset = offset; }
    /// The next draws. Beyond them comes a fixed sequence.
    void setRandom(std::deque<double> draws) { _draws = std::move(draws); }

private:
    double nowMs() const override { return _epochAtStartMs + _now.count(); }
    double zoneOffsetMs(double) const override { return _zoneOffset.count(); }
    double next() override;
    void onUncaught(const std::exception& error) override;

    runtime::Replacement<WallClock> _asWallClock{*this};
    runtime::Replacement<RandomSource> _asRandomSource{*this};
    runtime::Milliseconds _now{0};
    std::optional<runtime::Milliseconds> _lastTurn;
    int _wakes = 0;
    runtime::Milliseconds _zoneOffset{0};
    double _epochAtStartMs = START_EPOCH_MS;
    std::deque<double> _draws;
    std::uint32_t _seed = 1;
};

} // namespace support
