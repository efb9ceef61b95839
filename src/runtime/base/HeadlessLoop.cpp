#include "runtime/base/HeadlessLoop.h"

#include <algorithm>

namespace runtime {

HeadlessLoop::HeadlessLoop()
{
    setWaker([this] {
        const std::lock_guard lock(_mutex);
        _woken = true;
        _wakeUp.notify_one();
    });
}

HeadlessLoop::~HeadlessLoop()
{
    setWaker(nullptr);
}

Milliseconds HeadlessLoop::now() const
{
    return std::chrono::steady_clock::now() - _start;
}

bool HeadlessLoop::runUntil(const std::function<bool()>& done, Milliseconds limit)
{
    const auto deadline = now() + limit;
    while (!done()) {
        if (exitCode() || now() >= deadline)
            return false;
        sleepUntil(std::min(nextDue().value_or(deadline), deadline));
        runTurn();
    }
    return true;
}

void HeadlessLoop::sleepUntil(Milliseconds time)
{
    std::unique_lock lock(_mutex);
    _wakeUp.wait_until(lock, _start + std::chrono::ceil<std::chrono::nanoseconds>(time), [this] { return _woken; });
    _woken = false;
}

} // namespace runtime
