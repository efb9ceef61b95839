#pragma once

#include "runtime/base/Loop.h"

#include <condition_variable>
#include <mutex>

namespace runtime {

/// The loop on real time, without a window.
class HeadlessLoop : public Loop {
public:
    HeadlessLoop();
    ~HeadlessLoop() override;

    Milliseconds now() const override;

    /// Runs turns until `done` holds after one of them. False at the time limit or an exit request.
    bool runUntil(const std::function<bool()>& done, Milliseconds limit);

private:
    void sleepUntil(Milliseconds time);

    const std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::mutex _mutex;
    std::condition_variable _wakeUp;
    bool _woken = false;
};

} // namespace runtime
