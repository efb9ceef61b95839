#include "runtime/media/pipeline/SoundClock.h"

#include "runtime/media/pipeline/SampleQueue.h"
#include "runtime/media/pipeline/SoundDevice.h"

#include <algorithm>

namespace runtime {

namespace {

/// A start waits this long for the sound server. One that answers later joins in.
constexpr auto DEVICE_PATIENCE = 1s;
/// How long a starting clock waits for the first sign of life from the device.
constexpr auto START_PATIENCE = 2s;
constexpr auto POLL_WHILE_STARTING = 10ms;
constexpr auto POLL = 100ms;
/// A device that stops at once would keep old sound for its next start. In this time silence replaces that.
constexpr auto LINGER = 1s;
/// A device that is further off than this has been away. The sound then joins the clock, and not the other way round.
constexpr double MAX_CORRECTION_S = 0.5;

} // namespace

SoundClock::SoundClock(std::shared_ptr<SampleQueue> samples)
    : _samples(std::move(samples))
{
}

void SoundClock::expectDevice()
{
    const std::lock_guard lock(_mutex);
    _deviceDueTime = Clock::now() + DEVICE_PATIENCE;
}

void SoundClock::work(const std::stop_token& stop)
{
    SoundDevice device(SampleQueue::RATE, SampleQueue::CHANNELS, [this](std::span<float> samples) { fill(samples); });
    noteDevice(device.isOpen());
    if (device.isOpen())
        serve(device, stop);
}

void SoundClock::noteDevice(bool found)
{
    const std::lock_guard lock(_mutex);
    _hasDevice = found;
    _deviceDueTime = {};
    if (const auto now = Clock::now(); _anchorTime > now)
        _anchorTime = now + (found ? START_PATIENCE : 0s);
}

void SoundClock::serve(SoundDevice& device, const std::stop_token& stop)
{
    // The device's thread takes the lock while it holds the library's, so the device is never called under it.
    const auto running = [this] { return _running; };
    // PulseAudio counts the time before a stream's first start as played, and live play may buffer for seconds.
    device.setRunning(true);
    while (!stop.stop_requested()) {
        std::unique_lock lock(_mutex);
        if (!_changed.wait_for(lock, stop, LINGER, running)) {
            lock.unlock();
            device.setRunning(false);
            lock.lock();
            if (!_changed.wait(lock, stop, running))
                return;
        }
        lock.unlock();
        device.setRunning(true);
        const auto heard = device.framesHeard();
        lock.lock();

        const bool audible = heard && correct(static_cast<std::int64_t>(*heard));
        const auto runCount = _runCount;
        _changed.wait_for(lock, stop, audible ? POLL : POLL_WHILE_STARTING, [&] { return _runCount != runCount; });
    }
}

void SoundClock::fill(std::span<float> samples)
{
    const std::lock_guard lock(_mutex);
    if (_running) {
        if (!_origin)
            _origin = {_framesFilled, SampleQueue::placeOf(read())};
        _samples->read(_origin->place + _framesFilled - _origin->deviceFrame, samples);
        for (auto& sample : samples)
            sample = std::clamp(sample * _volume, -1.0f, 1.0f);
    }
    _framesFilled += std::ssize(samples) / SampleQueue::CHANNELS;
}

/// Answers whether the sound of this run is being heard.
bool SoundClock::correct(std::int64_t framesHeard)
{
    const bool advanced = std::exchange(_framesHeard, framesHeard) != framesHeard;
    if (!_running || !_origin || framesHeard > _framesFilled + SampleQueue::placeOf(MAX_CORRECTION_S))
        return false;

    const auto framesOfRun = framesHeard - _origin->deviceFrame;
    const double heardS = static_cast<double>(_origin->place + framesOfRun) / SampleQueue::RATE;
    if (advanced && framesOfRun > 0 && std::abs(heardS - read()) > MAX_CORRECTION_S && _anchorTime <= Clock::now()) {
        _origin.reset();
        return false;
    }
    if (advanced) {
        _anchorS = heardS;
        _anchorTime = Clock::now();
    }
    return framesOfRun > 0;
}

void SoundClock::run(double fromS)
{
    const std::lock_guard lock(_mutex);
    _running = true;
    ++_runCount;
    _origin.reset();
    _anchorS = _latestS = fromS;
    _anchorTime = std::max(_deviceDueTime, Clock::now() + (_hasDevice ? START_PATIENCE : 0s));
    _changed.notify_one();
}

void SoundClock::stand()
{
    const std::lock_guard lock(_mutex);
    _running = false;
}

double SoundClock::nowS()
{
    const std::lock_guard lock(_mutex);
    return read();
}

double SoundClock::read()
{
    _latestS = std::max(_latestS, _anchorS + Seconds(Clock::now() - _anchorTime).count());
    return _latestS;
}

void SoundClock::setVolume(double volume)
{
    const std::lock_guard lock(_mutex);
    _volume = static_cast<float>(volume);
}

} // namespace runtime
