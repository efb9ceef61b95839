#pragma once

#include "runtime/base/Object.h"
#include "runtime/base/Value.h"

#include <cstdint>

namespace runtime {

class Pipeline;
class RateMeter;

/// What a source tells its `MediaStream`, on the loop. The stream turns it into the statuses that the application sees
/// and delivers those on a later turn, so none of these calls reaches the application and all are legal at any time,
/// even inside a call from the stream.
///
/// The stream itself says Seek.Notify, Pause.Notify, Unpause.Notify, the buffer codes and those of the end. A source
/// swallows what its server says of these.
class IStreamHost {
public:
    /// The source pushes packets, splices and reads the state. Only the stream flushes, pauses and ends it.
    virtual Pipeline& pipeline() = 0;
    /// The source records here what it receives.
    virtual RateMeter& meter() = 0;

    /// Play.Start. Once, before any message or packet.
    virtual void onStarted() = 0;
    /// A data message for the client, such as "onMetaData". It is delivered when the playhead gets to `timeS`; with
    /// NaN as soon as possible, even across a seek, which is how the first metadata should come.
    virtual void onMessage(std::string_view name, const List& arguments, double timeS) = 0;
    /// Nothing more follows, unless the stream seeks. For a live source: its publisher has left.
    virtual void onEndOfData() = 0;
    /// The play is over for good, with Play.StreamNotFound or Play.Failed. What is buffered still plays.
    virtual void onFailed(std::string_view code) = 0;
    /// Seek.Failed or Seek.InvalidTime. The stream then seeks back to where it was.
    virtual void onSeekRefused(std::string_view code) = 0;
    /// The new stream takes over at that time: Play.Transition now, TransitionComplete when the playhead is there.
    virtual void onSwitched(double timeS) = 0;
    /// Play.Failed, while the old stream plays on.
    virtual void onSwitchFailed() = 0;
    /// Any other status that the application should see as it is, such as Play.InsufficientBW.
    virtual void onServerStatus(const Value& info) = 0;

protected:
    ~IStreamHost() = default;
};

/// Feeds one play of a `MediaStream`. The times of its packets are the stream's `time`: absolute on demand, counting
/// from 0 when live, and continuous over switches.
class IStreamSource : public virtual Object {
public:
    /// Decides which statuses go with a pause and with the end.
    enum class Kind { File, Recorded, Live };

    /// Asked anew each time, so a source may learn late that it is live.
    virtual Kind kind() const = 0;

    /// Called once. The pipeline is empty and stands at `startS`.
    virtual void play(std::string_view name, double startS) = 0;
    /// The pipeline has been flushed to the target: go on from a keyframe at or before it, and push nothing stale.
    /// It may come before `onStarted`, while paused, and after the end. A switch under way must still get its answer.
    virtual void seek(double targetS) = 0;
    /// Answered by `onSwitched` or `onSwitchFailed`.
    virtual void switchTo(std::string_view name) = 0;
    /// `Pipeline::paused` has changed. A paused source still has to fill the buffer after a seek.
    virtual void onPauseChanged() {}
    /// `Pipeline::bufferTimeS` has changed.
    virtual void onBufferTimeChanged() {}
    /// `Pipeline::wantsData` has become true again.
    virtual void onDataWanted() = 0;
    /// The buffer ran dry and refills too slowly to be waited for. The source gives up, as on a silent server.
    virtual void onStarved() {}
    /// The server has told of the end, and the source waits a moment for stragglers before `onEndOfData`.
    virtual bool awaitsEnd() const { return false; }
    /// The host hears nothing after this.
    virtual void destroy() = 0;

    virtual std::uint64_t bytesLoaded() const { return 0; }
    virtual std::uint64_t bytesTotal() const { return 0; }
};

} // namespace runtime
