#pragma once

#include "runtime/base/Time.h"

#include <cstddef>

namespace runtime {

/// Picks out the stretches that show what a line can carry while the server paces itself. Inside a burst
/// the line sets the speed; between bursts the server does.
class BurstMeter {
public:
    struct Amount {
        std::size_t bytes = 0;
        Milliseconds span{0};
    };

    /// Bytes that took `span` to come, with no wait for the server among them.
    void add(std::size_t bytes, Milliseconds span);
    /// The line has fallen idle.
    void endBurst();

    /// The sum of the bursts since the last call that were long enough to tell.
    Amount take();

private:
    void keepBurst();

    Amount _burst;
    Amount _kept;
};

} // namespace runtime
