#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

struct cubeb;
struct cubeb_stream;

namespace runtime {

/// A stream to the sound server. Every call may wait for the server, so it never lives on the loop's thread.
class SoundDevice {
public:
    /// Is handed silence to fill with interleaved samples, on the device's own thread.
    using Filler = std::function<void(std::span<float> samples)>;

    SoundDevice(int rate, int channels, Filler fill);
    ~SoundDevice();

    /// False when the machine has no sound, or refuses the format.
    bool isOpen() const { return _stream != nullptr; }
    void setRunning(bool running);
    /// How many of the sample frames that were filled have been heard.
    std::optional<std::uint64_t> framesHeard() const;

private:
    static long onData(cubeb_stream*, void* device, const void*, void* output, long frames);

    const int _channels;
    const Filler _fill;
    std::unique_ptr<cubeb, void (*)(cubeb*)> _context;
    std::unique_ptr<cubeb_stream, void (*)(cubeb_stream*)> _stream;
    bool _running = false;
};

} // namespace runtime
