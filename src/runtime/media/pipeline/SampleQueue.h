#pragma once

#include "runtime/media/pipeline/TrackQueue.h"

#include <span>

namespace runtime {

/// The audio track, decoded a little ahead into the one format that the sound device is opened with. Samples are
/// addressed by their place on the time line, so gaps are silence and overlaps cannot shift the sound off the picture.
class SampleQueue final : public TrackQueue {
public:
    static constexpr int RATE = 48'000;
    static constexpr int CHANNELS = 2;

    using TrackQueue::TrackQueue;

    /// A place counts sample frames from time 0.
    static std::int64_t placeOf(double timeS);

    /// Interleaved samples from that place on; what it lacks, it leaves as it is. Any thread.
    void read(std::int64_t place, std::span<float> samples);
    /// Keeps the decoder going when no device reads.
    void advanceTo(double timeS);

private:
    struct Chunk {
        std::int64_t start;
        std::vector<float> samples;

        std::int64_t end() const { return start + std::ssize(samples) / CHANNELS; }
    };

    struct Format {
        int rate = 0;
        int channels = 0;
        int sampleType = 0;

        bool operator==(const Format&) const = default;
    };

    bool hasRoom() const override;
    bool accept(Frame frame) override;
    void clearOutput() override;

    std::vector<float> resample(AVFrame& frame);
    void movePlayhead(double timeS);
    std::int64_t framesAhead() const;

    std::deque<Chunk> _chunks;
    ffmpeg::Owned<SwrContext> _resampler;
    Format _format;
};

} // namespace runtime
