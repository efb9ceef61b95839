#pragma once

#include "runtime/base/Number.h"
#include "runtime/base/Time.h"
#include "runtime/media/rtmp/RtmpChannel.h"

#include <array>

namespace runtime {

class IStreamHost;
class Pipeline;

/// Brings a started stream into the pipeline. Seeks and switches work quite differently for a recording and for a
/// live stream, so each has a subclass. Its `RtmpSource` drops it before the host goes.
class RtmpFeed : public RtmpChannel::Listener {
public:
    /// See `IStreamSource`.
    void seek(double targetS);
    void switchTo(std::string_view name);
    /// Acts on the pipeline's state and on the time that has passed. It may be called as often as one likes.
    virtual void review();
    /// See `IStreamSource`.
    virtual bool awaitsEnd() const { return false; }

    RtmpChannel& channel() const { return *_channel; }
    bool hasFailed() const { return _hasFailed; }
    /// When media last came, wanted or not.
    Milliseconds lastHeard() const { return _lastHeard; }

protected:
    using News = RtmpChannel::News;

    /// How far a keyframe may lie beyond the media before it, and still count as following on.
    static constexpr double SEAM_S = 0.1;

    RtmpFeed(IStreamHost& host, std::shared_ptr<RtmpChannel> channel, std::string name);
    void onCreated() override;
    /// The pipeline is empty and stands at the target.
    virtual void onSeek(double targetS) = 0;

    Pipeline& pipeline() const;
    /// The track whose keyframes are the points of entry.
    Track leadingTrack() const;
    bool isEntryPoint(const Packet& packet) const { return packet.keyframe && packet.track == leadingTrack(); }

    /// Drops what does not come after the last packet of its track, or leaps ahead alone. False then.
    bool push(Packet packet);
    /// The decoding time of the last packet pushed; minus infinity without one.
    double reachedS(Track track) const { return _reachedS[static_cast<std::size_t>(track)]; }
    /// The least of these among the tracks that have any.
    double reachedByAllS() const;
    /// What is pushed next has to come after this time.
    void setReached(double timeS);

    /// A switch is wanted, and the one before it has reached the screen, so that nothing can cut that away.
    bool switchIsDue() const;
    /// Of the oldest request that has not been answered.
    const std::string& wantedName() const { return _wantedNames.front(); }
    void completeSwitch(double timeS);
    void failSwitch();
    /// Passes on what the server says of the play as a whole: that it has failed, or that the line is too slow.
    void report(News news);

    /// True once it has been quiet for a moment: nginx can send a last packet after it has announced the end.
    bool hasFallenQuiet() const;
    void noteHeard();
    static Milliseconds now();

    IStreamHost& _host;
    std::shared_ptr<RtmpChannel> _channel;
    /// Of the encoding that is being pushed.
    std::string _name;
    /// Of the encoding that is being switched to. It is delivered when that takes over.
    std::optional<List> _nextMetadata;

private:
    bool confirmsJump(const Packet& packet) const;
    void admit(Packet packet);

    std::array<double, 2> _reachedS{-INFINITE, -INFINITE};
    /// Far ahead of the others, and waiting for another to bear it out.
    std::optional<Packet> _stray;
    std::vector<std::string> _wantedNames;
    double _takeoverS = -INFINITE;
    bool _hasFailed = false;
    Milliseconds _lastHeard = now();
};

} // namespace runtime
