/*
 * Drives one listener from two timers: a counted opening one and a slower one that takes over at
 * the last opening pulse. Without a pause, pulses come 10, 20, 30, 40, 50 and 60 seconds after the
 * start, then at 120, 180 and so on.
 */
#include "playback/reporting/Heartbeat.h"

namespace playback {

using runtime::Timer;

Heartbeat::Heartbeat(runtime::Listener onPulse)
    : _onPulse(std::move(onPulse))
    , _opening(runtime::make<Timer>(OPENING_PULSE_FREQUENCY, OPENING_PULSE_COUNT))
    , _subsequent(runtime::make<Timer>(SUBSEQUENT_PULSE_FREQUENCY))
{
}

void Heartbeat::onCreated()
{
    // Ahead of the pulse, so that a pause or a stop from inside the last opening pulse finds both timers.
    _opening->addEventListener(Timer::TIMER, {this, &Heartbeat::onOpeningPulse});
    _opening->addEventListener(Timer::TIMER, _onPulse);
    _subsequent->addEventListener(Timer::TIMER, _onPulse);
}

void Heartbeat::start()
{
    _opening->start();
}

void Heartbeat::pause()
{
    _opening->stop();
    _subsequent->stop();
}

void Heartbeat::resume()
{
    // Once six opening pulses are counted, the opening timer is not started again.
    if (!isOpeningOver())
        _opening->start();
    if (_hasReachedSubsequent)
        _subsequent->start();
}

void Heartbeat::clear()
{
    _opening->reset();
    _subsequent->reset();
}

bool Heartbeat::isOpeningOver() const
{
    // The count has to include the pulse being delivered, or the sixth would not start the slower
    // timer.
    return _opening->currentCount() >= OPENING_PULSE_COUNT;
}

void Heartbeat::onOpeningPulse()
{
    if (!isOpeningOver())
        return;
    _hasReachedSubsequent = true;
    _subsequent->reset();
    _subsequent->start();
}

} // namespace playback
