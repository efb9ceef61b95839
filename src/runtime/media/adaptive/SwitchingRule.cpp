/*
 * Chooses a rung from the measured download speed and the buffer's length. `addDownload` feeds two
 * moving averages of seconds per kbit, and `choose` compares the resulting bandwidth with the
 * ascending bitrates. `noteSwitch` has to be told of each switch, as it restarts the count of
 * downloads and sets how many must pass before a step up.
 */
#include "runtime/media/adaptive/SwitchingRule.h"

#include "runtime/base/Number.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr double BITS_PER_KBIT = 1024;
constexpr double SHORTEST_DOWNLOAD = 0.001;

/// The shares of the bandwidth that a rung may need. The space between them is the hysteresis.
constexpr double SHARE_TO_STEP_UP = 0.7;
constexpr double SHARE_AFTER_STEP_DOWN = 0.85;

/// In seconds. A long buffer rides out a dip.
constexpr double BUFFER_TO_STEP_UP = 3;
constexpr double BUFFER_TO_RIDE_OUT = 15;

/// In downloads.
constexpr int SHORTEST_WAIT = 2;
constexpr int WAIT_AFTER_STEP_DOWN = 4;
constexpr int LONGEST_WAIT = 64;
constexpr int PROBATION = 10;

} // namespace

SwitchingRule::SwitchingRule(std::vector<double> bitrates)
    : _bitrates(std::move(bitrates))
    , _recent{0.6, NaN}
    , _lasting{0.25, NaN}
    , _downloadsBeforeStepUp(SHORTEST_WAIT)
{
}

void SwitchingRule::MovingAverage::add(double sample)
{
    secondsPerKbit = std::isnan(secondsPerKbit) ? sample : std::lerp(secondsPerKbit, sample, weightOfNewest);
}

void SwitchingRule::addDownload(std::size_t bytes, double seconds)
{
    const double kbits = static_cast<double>(std::max<std::size_t>(bytes, 1)) * 8 / BITS_PER_KBIT;
    // Far below the lowest rung all speeds are alike, and one stall must not be remembered for minutes.
    const double slowest = 1 / std::max(_bitrates.front() / 2, 1.0);
    // With a lowest rung of 400 the cap is 1 / 200, so no sample can pull the estimate below 200
    // kbit/s.
    const double sample = std::min(std::max(seconds, SHORTEST_DOWNLOAD) / kbits, slowest);
    _recent.add(sample);
    _lasting.add(sample);
    ++_downloadsSinceSwitch;
}

double SwitchingRule::bandwidth() const
{
    // The slower average decides, so a drop shows quickly through `_recent`, while a recovery has
    // to wait for `_lasting`.
    return 1 / std::max(_recent.secondsPerKbit, _lasting.secondsPerKbit);
}

int SwitchingRule::choose(int current, int maxAllowed, double bufferLength) const
{
    // At 1000 kbit/s on a rung of 1600, with rungs of 400 and 800 below, the limit is 850 and the
    // choice 800.
    if (bandwidth() < _bitrates[current] && bufferLength < BUFFER_TO_RIDE_OUT)
        return highestWithin(bandwidth() * SHARE_AFTER_STEP_DOWN, maxAllowed);
    if (current >= maxAllowed)
        return maxAllowed;
    if (_downloadsSinceSwitch < _downloadsBeforeStepUp || bufferLength < BUFFER_TO_STEP_UP)
        return current;
    return std::max(current, highestWithin(bandwidth() * SHARE_TO_STEP_UP, maxAllowed));
}

void SwitchingRule::noteSwitch(int from, int to)
{
    if (to < from) {
        const bool takenBack = _lastSteppedUp && _downloadsSinceSwitch <= PROBATION;
        // A step up taken back within 10 downloads doubles the wait, from 4 to 8 and on up to 64.
        // One that lasted longer resets it to 4, and a further step down in a row keeps it.
        const int wait = takenBack ? _downloadsBeforeStepUp * 2 : _lastSteppedUp ? 0 : _downloadsBeforeStepUp;
        _downloadsBeforeStepUp = std::clamp(wait, WAIT_AFTER_STEP_DOWN, LONGEST_WAIT);
    }
    _lastSteppedUp = to > from;
    _downloadsSinceSwitch = 0;
}

int SwitchingRule::highestWithin(double bandwidth, int maxAllowed) const
{
    int index = maxAllowed;
    // Rung 0 is the fallback even when it needs more than the bandwidth.
    while (index > 0 && _bitrates[index] > bandwidth)
        --index;
    return index;
}

} // namespace runtime
