#pragma once

#include "runtime/base/Time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playback {

/// One rung of the ladder.
struct DynamicStreamBitrate {
    std::string name;
    /// In kbit/s.
    double rate;
    bool enabled = true;
};

/// The bitrate ladder of one supplier. Rung 0 has the lowest rate.
class DynamicStreamItem {
public:
    static constexpr runtime::Milliseconds LOCK_INTERVAL = 30s;

    /// Rungs of equal rate, and those without one, keep the order in which they were added.
    void addStream(std::string_view streamName, double bitRate);
    const std::vector<DynamicStreamBitrate>& streams() const { return _streams; }
    int streamCount() const { return static_cast<int>(_streams.size()); }

    /// NaN, which fails every comparison, for a disabled rung and outside the ladder.
    double getRateAt(int index) const;
    std::optional<std::string> getNameAt(int index) const;
    /// Enables the rungs up to that rate, and disables the others.
    void setMaxBitrate(double maxBitrate);

    /// Locks that rung and those above it for `LOCK_INTERVAL`.
    void lock(int index);
    bool isLockedAt(int index) const;
    bool isAvailable(int index) const { return find(index) && !isLockedAt(index); }

private:
    const DynamicStreamBitrate* find(int index) const;

    std::vector<DynamicStreamBitrate> _streams;
    std::optional<int> _lockLevel;
    double _lockedAtMs = 0;
};

} // namespace playback
