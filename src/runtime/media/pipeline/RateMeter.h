#pragma once

#include "runtime/base/Time.h"

#include <cstddef>
#include <deque>

namespace runtime {

/// How fast data arrives, and how fast it could. Loop thread only.
class RateMeter {
public:
    /// `busy` is how long the link took over these bytes: time spent waiting for a server that paces its sending, or
    /// not reading, does not count. Bytes whose time is unknown come with 0 and count only towards the current rate.
    void record(std::size_t bytes, Milliseconds busy);

    /// Over the last two seconds.
    double currentBytesPerSecond() const;
    /// Bytes by busy time, with recent records weighing most. 0 before the first.
    double maxBytesPerSecond() const;

private:
    struct Slot {
        Milliseconds start;
        double bytes;
    };

    std::deque<Slot> _recent;
    Milliseconds _weighedAt{0};
    double _burstBytes = 0;
    Seconds _burstTime{0};
};

} // namespace runtime
