#pragma once

#include "runtime/media/rtmp/RtmpFeed.h"

#include <deque>

namespace runtime {

/// Feeds a live stream, on a time line that starts with its first packet.
///
/// Live media cannot be asked for again, so a switch must never leave the old encoding before the new one has reached
/// a keyframe. A server with transitions sees to that itself. One that keeps a single stream on a connection cannot,
/// and there the new encoding comes in over a second connection while the old one plays on. Once it takes over, the
/// application's connection goes on over the second one, and the first is hung up.
class LiveFeed final : public RtmpFeed {
public:
    LiveFeed(IStreamHost& host, std::shared_ptr<RtmpChannel> channel, std::string name);

    void review() override;

    void onNews(News news) override;
    void onPacket(Packet packet) override;
    void onData(std::string_view name, const List& arguments, double timeS) override;

private:
    class Successor;

    enum class Switch {
        None,
        Probing,
        OverSecondConnection,
        Requested,
        /// The server has stopped the old encoding in place of an answer.
        Interrupted,
        Accepted,
        /// The new encoding is what the channel brings.
        Arriving,
    };

    /// There is only the present, which goes on at the target.
    void onSeek(double targetS) override;

    void keepUp();
    void skipToEntryPointBefore(double timeS);
    void onProbed(bool keepsSeveralStreams);
    bool onSwitchNews(News news);
    void reviewSuccessor();
    bool spliceAt(const Packet& keyframe);
    void abandonSwitch();
    void take(Packet packet);
    double endS() const;
    bool isOffTheTimeLine(const Packet& packet) const;

    /// Whose loss is the application's concern. It takes over the connection of each encoding that arrives over a
    /// second one.
    std::shared_ptr<RtmpSession> _firstSession;
    /// Added to the server's times. Without one, the next packet lies at `_startS`.
    std::optional<double> _offsetS;
    /// Where the time line goes on while nothing has been pushed since the last seek or splice.
    double _startS = 0;
    bool _publisherHasLeft = false;
    double _toldBufferLengthS = 0;
    /// The keyframes pushed ahead of the playhead, in order.
    std::deque<double> _entryPointsS;

    Switch _switch = Switch::None;
    Milliseconds _switchRequestedAt{0};
    std::shared_ptr<Successor> _successor;
};

} // namespace runtime
