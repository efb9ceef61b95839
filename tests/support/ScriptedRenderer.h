#pragma once

#include "runtime/base/Loop.h"
#include "runtime/base/Number.h"
#include "runtime/media/pipeline/Renderer.h"

#include <map>
#include <vector>

namespace support {

/// Stands in for the decoders and the sound device: its clock is the loop's, and it decodes nothing. Its pictures are
/// of one colour, which a video packet's configuration may give as three bytes.
class ScriptedRenderer : public runtime::IRenderer {
public:
    static constexpr double FRAMES_PER_SECOND = 25;

    bool audible() const { return _startedAt.has_value(); }
    double volume() const { return _volume; }
    void dropFrames(int count) { _dropped += _shown ? count : 0; }
    /// The times of the packets that it has played or is to play, since the last flush.
    const std::vector<double>& times(runtime::Track track) { return _times[track]; }

    void listen(runtime::Callback<>, runtime::Callback<> onPicture) override { _onPicture = std::move(onPicture); }
    void push(runtime::Packet packet) override;
    void endData() override {}
    void flush(double) override;
    double committedUntilS() const override { return -runtime::INFINITE; }
    bool cut(double timeS) override;
    std::size_t heldBytes() const override { return 0; }
    bool settled() const override { return true; }
    bool hasFirstPicture() const override { return _next.has_value(); }
    void showFirstPicture() override;
    bool failed() const override { return false; }
    void run(double fromS) override;
    void stand(double) override { _startedAt.reset(); }
    double clockS() const override;
    void setVolume(double volume) override { _volume = volume; }
    runtime::Picture picture(runtime::PixelSize size) override;
    double droppedFrames() const override { return _dropped; }
    double framesPerSecond() const override { return audible() && _shown ? FRAMES_PER_SECOND : 0; }

private:
    runtime::Callback<> _onPicture;
    std::optional<runtime::Milliseconds> _startedAt;
    std::map<runtime::Track, std::vector<double>> _times;
    double _fromS = 0;
    double _volume = 1;
    double _dropped = 0;
    std::optional<std::uint32_t> _next;
    std::optional<std::uint32_t> _shown;
    std::vector<std::uint32_t> _pixels;
};

} // namespace support
