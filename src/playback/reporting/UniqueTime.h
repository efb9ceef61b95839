#pragma once

#include <vector>

namespace playback {

/// A stretch that was watched without a seek, in seconds.
struct TimeFrame {
    double start = 0;
    double end = 0;
};

/// How much of an item has been watched, counting each second once however often it was seen.
class UniqueTime {
public:
    /// Takes the playhead, and gives the total time.
    double progress(double timeS);
    /// For a seek: the next position does not continue the last one.
    void stop() { _isLastFrameCurrent = false; }
    void reset();

    double totalTime() const;

private:
    bool hasSeen(double timeS) const;

    /// They overlap where one has grown across an earlier one.
    std::vector<TimeFrame> _frames;
    bool _isLastFrameCurrent = false;
};

} // namespace playback
