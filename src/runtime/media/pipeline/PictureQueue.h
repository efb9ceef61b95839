#pragma once

#include "runtime/media/pipeline/TrackQueue.h"

namespace runtime {

/// The video track, decoded a few pictures ahead. It also posts a change when a picture comes into an empty queue.
class PictureQueue final : public TrackQueue {
public:
    using TrackQueue::TrackQueue;

    /// The next picture, whatever its time.
    std::optional<Frame> takeNext();
    /// The latest picture that is due. Those before it are dropped and counted.
    std::optional<Frame> takeDue(double timeS);
    /// Infinite when no picture is ready.
    double nextTimeS() const;
    double droppedFrames() const;

private:
    bool hasRoom() const override;
    bool accept(Frame frame) override;
    bool acceptAhead(Frame frame) override;
    void onDrained() override;
    void clearOutput() override;

    void enqueue(Frame frame);
    Frame dequeue();

    std::deque<Frame> _frames;
    /// The latest picture before the target of a flush: the one to show, unless a later one turns out to be.
    std::optional<Frame> _candidate;
    /// The time of the keyframe that came ahead of the decoder, until the decoder gives a later picture.
    std::optional<double> _aheadS;
    double _late = 0;
};

} // namespace runtime
