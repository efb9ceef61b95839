#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>

namespace runtime {

class SampleQueue;
class SoundDevice;

/// Plays a `SampleQueue` and tells the time of what is being heard.
///
/// The clock always runs on the machine's own time, and a worker keeps correcting it from the device's position. So
/// reading it never waits for the sound server, and playback goes on when there is no device, or it fails or hangs.
class SoundClock {
public:
    explicit SoundClock(std::shared_ptr<SampleQueue> samples);

    /// `work` is about to run. A clock that starts meanwhile stands for a moment, so that no sound is lost.
    void expectDevice();
    /// Opens the device and serves it. Unless a worker runs this, the clock is a silent one.
    void work(const std::stop_token& stop);

    void run(double fromS);
    void stand();
    double nowS();
    void setVolume(double volume);

private:
    using Clock = std::chrono::steady_clock;

    /// Ties the device's count of frames to the time line.
    struct Origin {
        std::int64_t deviceFrame;
        std::int64_t place;
    };

    void noteDevice(bool found);
    void serve(SoundDevice& device, const std::stop_token& stop);
    void fill(std::span<float> samples);
    bool correct(std::int64_t framesHeard);
    double read();

    const std::shared_ptr<SampleQueue> _samples;

    std::mutex _mutex;
    std::condition_variable_any _changed;
    bool _hasDevice = false;
    Clock::time_point _deviceDueTime;
    bool _running = false;
    std::uint64_t _runCount = 0;
    float _volume = 1;
    /// The clock read `_anchorS` at `_anchorTime`, and has since been seen to read `_latestS`.
    double _anchorS = 0;
    Clock::time_point _anchorTime;
    double _latestS = 0;
    std::optional<Origin> _origin;
    std::int64_t _framesFilled = 0;
    std::int64_t _framesHeard = 0;
};

} // namespace runtime
