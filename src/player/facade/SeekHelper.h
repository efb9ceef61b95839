#pragma once

#include <string_view>

namespace player {

struct TimeData;

/// What one seek request comes to. Making one for the very start of the stream stops every sound.
class SeekHelper {
public:
    SeekHelper(double displayTime, const TimeData& data, std::string_view playerState);

    /// Kept inside the seek window, and in the stream's own time base.
    double time() const { return _time; }
    /// The target is not where playback stands already.
    bool seek() const { return _seek; }
    /// Nothing is playing, so the target is a start time.
    bool play() const { return _play; }

private:
    double _time;
    bool _seek;
    bool _play;
};

} // namespace player
