#pragma once

#include <cstddef>
#include <vector>

namespace runtime {

/// Picks the rung of the next fragment from the measured bandwidth and the buffer.
///
/// It steps down as soon as the buffer is at risk, and up only with room to spare. A step up that has to be
/// taken back doubles the wait before the next, so a link on the edge of a rung does not make it oscillate.
class SwitchingRule {
public:
    /// In kbit/s, ascending.
    explicit SwitchingRule(std::vector<double> bitrates);

    void addDownload(std::size_t bytes, double seconds);
    /// In kbit/s; NaN before the first download.
    double bandwidth() const;

    /// Never above `maxAllowed`. The buffer length is in seconds.
    int choose(int current, int maxAllowed, double bufferLength) const;
    /// The choice has been followed.
    void noteSwitch(int from, int to);

private:
    /// Of the time that a bit takes, so that one burst from a cache cannot outweigh slow downloads.
    struct MovingAverage {
        double weightOfNewest;
        double secondsPerKbit;

        void add(double sample);
    };

    int highestWithin(double bandwidth, int maxAllowed) const;

    std::vector<double> _bitrates;
    MovingAverage _recent;
    MovingAverage _lasting;
    int _downloadsSinceSwitch = 0;
    int _downloadsBeforeStepUp;
    bool _lastSteppedUp = false;
};

} // namespace runtime
