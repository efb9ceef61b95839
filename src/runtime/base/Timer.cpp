#include "runtime/base/Timer.h"

namespace runtime {

Timer::Timer(Milliseconds delay, int repeatCount)
    : _delay(delay)
    , _repeatCount(repeatCount)
{
}

void Timer::start()
{
    if (!running())
        arm();
}

void Timer::stop()
{
    _next.cancel();
}

void Timer::reset()
{
    stop();
    _currentCount = 0;
}

void Timer::arm()
{
    if (_repeatCount == 1)
        _next.start(_delay, {this, &Timer::tick});
    else
        _next.repeat(_delay, {this, &Timer::tick});
}

void Timer::tick()
{
    ++_currentCount;
    const bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
    if (last)
        stop();
    else if (!running())
        arm();

    dispatchEvent(Event(TIMER));
    // A listener that reset the timer took the completion back.
    if (last && _currentCount > 0)
        dispatchEvent(Event(TIMER_COMPLETE));
}

} // namespace runtime
