#pragma once

#include "runtime/base/Loop.h"
#include "runtime/base/Number.h"
#include "runtime/media/pipeline/Decoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>

namespace runtime {

/// One track on its way through a decoder: the packets that wait for it, and in a subclass what it has made of them.
/// The loop's thread and a worker that runs `work` share it. Neither holds its lock while decoding.
class TrackQueue {
public:
    /// `onChange` is posted when `settled`, `primed` or `failed` may have changed.
    explicit TrackQueue(Task onChange);
    virtual ~TrackQueue();

    void work(const std::stop_token& stop);

    void push(Packet packet);
    void endData();
    void flush(double targetS);
    /// Drops the packets from that time on, in both tracks or in neither.
    static bool cut(TrackQueue& first, TrackQueue& second, double timeS);

    double committedUntilS() const;
    std::size_t heldBytes() const;
    /// It has output for the target of the flush, or has decoded the whole data without any.
    bool primed() const;
    /// Primed, or waiting for packets.
    bool settled() const;
    bool failed() const;

protected:
    // All four are called with the lock held.
    virtual bool hasRoom() const = 0;
    /// Answers whether the output now reaches the playhead.
    virtual bool accept(Frame frame) = 0;
    /// The same for the output of a keyframe that was decoded ahead of the pictures that reordering holds back.
    virtual bool acceptAhead(Frame frame) { return accept(std::move(frame)); }
    virtual void onDrained() {}
    virtual void clearOutput() = 0;

    void postChange() const { _mailbox.post(_onChange); }

    mutable std::mutex _mutex;
    std::condition_variable_any _workToDo;
    double _playheadS = 0;
    bool _primed = false;
    /// Packets that were passed over because the decoder had fallen behind.
    double _skipped = 0;

private:
    bool hasInput() const { return !_packets.empty() || _drainDue; }
    std::optional<Packet> takeInput();
    Packet takeFirst();
    bool isOnlyOnTheWay(const Packet& packet) const;
    bool isShownAhead(const Packet& packet) const;
    void skipToPlayhead();
    void deliver(std::vector<Frame> frames, bool drained, bool broken, bool ahead);
    void cutLocked(double timeS);

    const Mailbox _mailbox = Loop::current().mailbox();
    const Task _onChange;
    std::deque<Packet> _packets;
    std::size_t _bytes = 0;
    std::uint64_t _flushCount = 0;
    double _committedS = -INFINITE;
    /// The latest picture up to the target of a flush that has gone into the decoder to be given out.
    double _reachedS = -INFINITE;
    bool _drainDue = false;
    bool _decoding = false;
    bool _failed = false;
};

} // namespace runtime
