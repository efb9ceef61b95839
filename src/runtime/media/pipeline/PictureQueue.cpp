#include "runtime/media/pipeline/PictureQueue.h"

namespace runtime {

namespace {

/// Each picture of 720p takes 1.4 MB, and one thread decodes one in a few milliseconds.
constexpr std::size_t PICTURES_AHEAD = 4;
/// Decoding a few in a row wakes the worker less often and keeps its caches warm.
constexpr std::size_t REFILL_AT = 2;

} // namespace

std::optional<Frame> PictureQueue::takeNext()
{
    const std::lock_guard lock(_mutex);
    return _frames.empty() ? std::nullopt : std::optional(dequeue());
}

std::optional<Frame> PictureQueue::takeDue(double timeS)
{
    const std::lock_guard lock(_mutex);
    _playheadS = timeS;
    std::optional<Frame> due;
    while (!_frames.empty() && _frames.front().timeS <= timeS) {
        if (due)
            ++_late;
        due = dequeue();
    }
    return due;
}

double PictureQueue::nextTimeS() const
{
    const std::lock_guard lock(_mutex);
    return _frames.empty() ? INFINITE : _frames.front().timeS;
}

double PictureQueue::droppedFrames() const
{
    const std::lock_guard lock(_mutex);
    return _late + _skipped;
}

bool PictureQueue::hasRoom() const
{
    return _frames.size() < PICTURES_AHEAD;
}

bool PictureQueue::accept(Frame frame)
{
    if (_aheadS) {
        // The decoder gives the keyframe once more. Any picture before it came too late to be shown in its turn.
        if (frame.timeS <= *_aheadS + SAME_TIME_S) {
            _late += frame.timeS < *_aheadS - SAME_TIME_S ? 1 : 0;
            return false;
        }
        _aheadS.reset();
    }
    if (!_primed && frame.timeS < _playheadS - SAME_TIME_S) {
        _candidate = std::move(frame);
        return false;
    }
    if (_candidate && frame.timeS > _playheadS + SAME_TIME_S)
        enqueue(std::move(*_candidate));
    _candidate.reset();
    enqueue(std::move(frame));
    return true;
}

bool PictureQueue::acceptAhead(Frame frame)
{
    const double timeS = frame.timeS;
    const bool reaches = accept(std::move(frame));
    _aheadS = std::max(_aheadS.value_or(-INFINITE), timeS);
    return reaches;
}

void PictureQueue::onDrained()
{
    if (_candidate)
        enqueue(*std::exchange(_candidate, std::nullopt));
}

void PictureQueue::clearOutput()
{
    _frames.clear();
    _candidate.reset();
    _aheadS.reset();
}

void PictureQueue::enqueue(Frame frame)
{
    // A picture with a broken time stamp must not hold up those behind it.
    while (!_frames.empty() && _frames.back().timeS > frame.timeS)
        _frames.pop_back();
    if (_frames.empty())
        postChange();
    _frames.push_back(std::move(frame));
}

Frame PictureQueue::dequeue()
{
    auto frame = std::move(_frames.front());
    _frames.pop_front();
    if (_frames.size() <= REFILL_AT)
        _workToDo.notify_one();
    return frame;
}

} // namespace runtime
