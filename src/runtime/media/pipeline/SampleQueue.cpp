#include "runtime/media/pipeline/SampleQueue.h"

#include <algorithm>
#include <cmath>

namespace runtime {

using ffmpeg::codecs;

namespace {

constexpr double AHEAD_S = 0.6;
constexpr double REFILL_AT_S = 0.35;
/// The device reads ahead of what is heard, and a resume goes on from what was heard.
constexpr double HISTORY_S = 1;
/// Time stamps are rounded, so a chunk that starts this close to the end of the last one follows it seamlessly.
constexpr double JITTER_S = 0.012;

} // namespace

std::int64_t SampleQueue::placeOf(double timeS)
{
    return std::llround(std::clamp(timeS, -1e12, 1e12) * RATE);
}

void SampleQueue::read(std::int64_t place, std::span<float> samples)
{
    const auto end = place + std::ssize(samples) / CHANNELS;
    const std::lock_guard lock(_mutex);
    for (const auto& chunk : _chunks) {
        const auto from = std::max(place, chunk.start);
        const auto count = std::min(end, chunk.end()) - from;
        if (count > 0) {
            std::copy_n(chunk.samples.begin() + (from - chunk.start) * CHANNELS, count * CHANNELS,
                samples.begin() + (from - place) * CHANNELS);
        }
    }
    movePlayhead(static_cast<double>(end) / RATE);
}

void SampleQueue::advanceTo(double timeS)
{
    const std::lock_guard lock(_mutex);
    movePlayhead(timeS);
}

void SampleQueue::movePlayhead(double timeS)
{
    _playheadS = std::max(_playheadS, timeS);
    if (framesAhead() < placeOf(REFILL_AT_S))
        _workToDo.notify_one();
}

std::int64_t SampleQueue::framesAhead() const
{
    const auto playhead = placeOf(_playheadS);
    std::int64_t frames = 0;
    for (const auto& chunk : _chunks)
        frames += std::max<std::int64_t>(0, chunk.end() - std::max(chunk.start, playhead));
    return frames;
}

bool SampleQueue::hasRoom() const
{
    return framesAhead() < placeOf(AHEAD_S);
}

bool SampleQueue::accept(Frame frame)
{
    Chunk chunk{placeOf(frame.timeS), resample(*frame.data)};
    if (!_chunks.empty() && std::abs(chunk.start - _chunks.back().end()) < placeOf(JITTER_S))
        chunk.start = _chunks.back().end();

    while (!_chunks.empty() && _chunks.back().start >= chunk.start)
        _chunks.pop_back();
    while (!_chunks.empty() && _chunks.front().end() < placeOf(_playheadS - HISTORY_S))
        _chunks.pop_front();
    return _chunks.emplace_back(std::move(chunk)).end() > placeOf(_playheadS);
}

void SampleQueue::clearOutput()
{
    _chunks.clear();
    _format = {};
}

/// Empty for a format that cannot be converted.
std::vector<float> SampleQueue::resample(AVFrame& frame)
{
    if (const Format format{frame.sample_rate, frame.ch_layout.nb_channels, frame.format}; format != _format) {
        _format = format;
        AVChannelLayout stereo{};
        codecs().av_channel_layout_default(&stereo, CHANNELS);
        SwrContext* resampler = nullptr;
        codecs().swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, RATE, &frame.ch_layout,
            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
        _resampler.reset(resampler);
        if (_resampler && codecs().swr_init(resampler) < 0)
            _resampler.reset();
    }
    if (!_resampler)
        return {};

    const int room = std::max(0, codecs().swr_get_out_samples(_resampler.get(), frame.nb_samples));
    std::vector<float> samples(static_cast<std::size_t>(room) * CHANNELS);
    auto* output = reinterpret_cast<std::uint8_t*>(samples.data());
    const int count = codecs().swr_convert(
        _resampler.get(), &output, room, const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    samples.resize(static_cast<std::size_t>(std::max(0, count)) * CHANNELS);
    return samples;
}

} // namespace runtime
