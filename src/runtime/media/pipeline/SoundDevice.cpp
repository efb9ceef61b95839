#include "runtime/media/pipeline/SoundDevice.h"

#include "runtime/base/Log.h"
#include "runtime/base/SharedLibrary.h"

#include <cubeb/cubeb.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace runtime {

namespace {

/// Long enough to ride out a busy machine, and short enough that a pause or a new volume feels immediate.
constexpr int LATENCY_MS = 100;

/// It brings the client of every kind of sound server with it, so it is loaded off the road to the first picture.
struct SoundLibrary {
    const SharedLibrary library{"libcubeb.so.0"};
    ORDWYN_IMPORT(library, cubeb_destroy);
    ORDWYN_IMPORT(library, cubeb_init);
    ORDWYN_IMPORT(library, cubeb_stream_destroy);
    ORDWYN_IMPORT(library, cubeb_stream_get_position);
    ORDWYN_IMPORT(library, cubeb_stream_init);
    ORDWYN_IMPORT(library, cubeb_stream_start);
    ORDWYN_IMPORT(library, cubeb_stream_stop);
};

const SoundLibrary& sound()
{
    static const SoundLibrary loaded;
    return loaded;
}

/// The library's back ends set up state of the whole process without a lock.
std::mutex contextMutex;

cubeb* openContext()
try {
    const std::lock_guard lock(contextMutex);
    cubeb* context = nullptr;
    return sound().cubeb_init(&context, "Ordwyn Media Player", nullptr) == CUBEB_OK ? context : nullptr;
} catch (const std::runtime_error& error) {
    logError(error.what());
    return nullptr;
}

void closeContext(cubeb* context)
{
    const std::lock_guard lock(contextMutex);
    sound().cubeb_destroy(context);
}

} // namespace

SoundDevice::SoundDevice(int rate, int channels, Filler fill)
    : _channels(channels)
    , _fill(std::move(fill))
    , _context(openContext(), closeContext)
    , _stream(nullptr, [](cubeb_stream* stream) { sound().cubeb_stream_destroy(stream); })
{
    if (!_context)
        return;

    cubeb_stream_params format{};
    format.format = CUBEB_SAMPLE_FLOAT32NE;
    format.rate = rate;
    format.channels = channels;
    // A device that fails stops advancing, which the clock notices by itself.
    const auto ignoreState = [](cubeb_stream*, void*, cubeb_state) {};
    cubeb_stream* stream = nullptr;
    const int result = sound().cubeb_stream_init(_context.get(), &stream, "Playback", nullptr, nullptr, nullptr,
        &format, rate * LATENCY_MS / 1000, onData, ignoreState, this);
    if (result == CUBEB_OK)
        _stream.reset(stream);
}

SoundDevice::~SoundDevice()
{
    setRunning(false);
}

void SoundDevice::setRunning(bool running)
{
    if (std::exchange(_running, running) != running)
        (running ? sound().cubeb_stream_start : sound().cubeb_stream_stop)(_stream.get());
}

std::optional<std::uint64_t> SoundDevice::framesHeard() const
{
    std::uint64_t frames = 0;
    return sound().cubeb_stream_get_position(_stream.get(), &frames) == CUBEB_OK ? std::optional(frames) : std::nullopt;
}

long SoundDevice::onData(cubeb_stream*, void* device, const void*, void* output, long frames)
{
    const auto& self = *static_cast<const SoundDevice*>(device);
    const std::span samples(static_cast<float*>(output), static_cast<std::size_t>(frames * self._channels));
    std::ranges::fill(samples, 0.0f);
    self._fill(samples);
    return frames;
}

} // namespace runtime
