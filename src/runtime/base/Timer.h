#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"

namespace runtime {

/// A timer that counts its ticks and announces them. Where nothing is counted, a `Timeout` is simpler.
/// It stops when its last owner lets go.
class Timer final : public EventDispatcher {
public:
    static constexpr std::string_view TIMER = "timer";
    /// Follows the last tick.
    static constexpr std::string_view TIMER_COMPLETE = "timerComplete";

    /// A repeat count of 0 means for ever.
    explicit Timer(Milliseconds delay, int repeatCount = 0);

    /// Changes nothing while running. A finished timer ticks once more and completes again.
    void start();
    /// Keeps the count.
    void stop();
    /// Stops and clears the count.
    void reset();

    bool running() const { return _next.pending(); }
    int currentCount() const { return _currentCount; }

private:
    void arm();
    void tick();

    const Milliseconds _delay;
    const int _repeatCount;
    int _currentCount = 0;
    Timeout _next;
};

} // namespace runtime
