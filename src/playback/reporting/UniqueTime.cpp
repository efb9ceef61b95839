/*
 * Measures watched time by collecting stretches of playback and adding up their union. Each
 * playhead position extends the current stretch or, after a stop, opens a new one. Overlaps are
 * resolved only when the total is taken.
 */
#include "playback/reporting/UniqueTime.h"

#include "runtime/base/Number.h"

#include <algorithm>
#include <cmath>

namespace playback {

double UniqueTime::progress(double timeS)
{
    // Positions strictly inside a known stretch add nothing.
    if (std::isfinite(timeS) && !hasSeen(timeS)) {
        if (!_isLastFrameCurrent)
            _frames.push_back({timeS, timeS});
        _isLastFrameCurrent = true;
        _frames.back().end = std::max(_frames.back().end, timeS);
    }
    return totalTime();
}

void UniqueTime::reset()
{
    stop();
    _frames.clear();
}

double UniqueTime::totalTime() const
{
    auto frames = _frames;
    std::ranges::sort(frames, {}, &TimeFrame::start);

    double total = 0;
    double countedUpTo = -runtime::INFINITE;
    for (const auto& frame : frames) {
        // Stretches 0–10 and 5–12 add 10 and then 12 − 10 = 2, giving 12.
        if (frame.end > countedUpTo) {
            total += frame.end - std::max(frame.start, countedUpTo);
            countedUpTo = frame.end;
        }
    }
    return total;
}

bool UniqueTime::hasSeen(double timeS) const
{
    return std::ranges::any_of(_frames, [&](const auto& frame) { return frame.start < timeS && timeS < frame.end; });
}

} // namespace playback
