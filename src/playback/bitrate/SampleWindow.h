/*
 * Keeps a bounded queue of numbers, oldest first, and averages them.
 */
#pragma once

#include "runtime/base/Number.h"

#include <deque>
#include <numeric>

namespace playback {

/// The latest samples of a measurement.
class SampleWindow {
public:
    explicit SampleWindow(std::size_t capacity)
        : _capacity(capacity)
    {
    }

    void add(double sample)
    {
        // With a capacity of 3, adding 4 to 1, 2, 3 leaves 2, 3, 4 and a mean of 3.
        if (full())
            _samples.pop_front();
        _samples.push_back(sample);
    }

    std::size_t size() const { return _samples.size(); }
    bool full() const { return size() == _capacity; }
    /// NaN while there is no sample.
    double mean() const
    {
        if (_samples.empty())
            return runtime::NaN;
        // The 0.0 makes the sum a double; an int 0 would truncate at each step.
        return std::accumulate(_samples.begin(), _samples.end(), 0.0) / static_cast<double>(size());
    }

private:
    std::size_t _capacity;
    std::deque<double> _samples;
};

} // namespace playback
