#pragma once

#include "runtime/media/rtmp/RtmpFeed.h"

#include <deque>

namespace runtime {

/// Feeds a recording. Servers are loose about where they go on after a seek, a pause or a switch, so each of these
/// is the same manoeuvre: ask for a little earlier than needed, wait for the answer, see where the media lands, ask
/// again further back if that is too late, and drop whatever has been pushed before.
class RecordedFeed final : public RtmpFeed {
public:
    RecordedFeed(IStreamHost& host, std::shared_ptr<RtmpChannel> channel, std::string name, bool hasMetadata);

    void review() override;
    bool awaitsEnd() const override;

    void onNews(News news) override;
    void onPacket(Packet packet) override;
    void onData(std::string_view name, const List& arguments, double timeS) override;

private:
    enum class Phase {
        Streaming,
        /// The server has been told to pause. What still comes follows on.
        Paused,
        /// A request is out, and what comes until its answer is stale.
        Asking,
        /// The request is answered, and the media has yet to show where it starts.
        Landing,
    };

    /// What the landing is for.
    enum class Goal {
        Seek,
        /// To go on where the pushed media ends.
        Continue,
        /// To replace the pushed media from a keyframe on.
        Splice,
    };

    enum class Switch {
        None,
        Requested,
        /// The server has stopped the old encoding in place of an answer.
        Interrupted,
        Accepted,
        /// The new encoding is what the server sends.
        Arriving,
    };

    struct Keyframe {
        double decodeTimeS;
        double timeS;
    };

    void onSeek(double targetS) override;

    void setGoal(Goal goal);
    void ask();
    void expect(News answer, double fromS);
    void onAnswered();
    void onSeekRefused(std::string_view code);
    void onStopped(News news);
    void onHeaderMissing();
    double startForGoal() const;

    void approach(Packet packet);
    double latestLandingS() const;
    bool askFurtherBack();
    bool makeWayFor(const Packet& keyframe);
    void land(double decodeTimeS);
    void take(Packet packet);

    void beginSwitch();
    bool onSwitchNews(News news);
    void abandonSwitch();
    bool awaitsSwitchAnswer() const { return _switch == Switch::Requested || _switch == Switch::Interrupted; }
    const Keyframe* spliceCandidate() const;

    void reviewPause();
    double serverClockS() const;
    /// What the server has been let send and has not yet arrived, as far as that is known.
    double inFlightS() const;
    void reviewPacing();
    void reviewDeadlines();

    bool _hasMetadata;
    Phase _phase = Phase::Streaming;
    Goal _goal = Goal::Continue;
    Switch _switch = Switch::None;
    double _seekTargetS = 0;
    double _switchStartS = 0;
    Milliseconds _switchRequestedAt{0};

    /// Only one request is out at a time, since an answer does not say to which it belongs.
    News _awaitedAnswer = News::Sought;
    bool _mustAskAgain = false;
    int _retries = 0;
    /// nginx sends the headers of an FLV file only from its very start.
    enum class Headers { Assumed, Fetching, Fetched } _headers = Headers::Assumed;
    /// Sound that came ahead of the keyframe to land on.
    std::deque<Packet> _earlySound;

    /// From the last one behind the playhead on.
    std::deque<Keyframe> _keyframes;
    /// The longest seen.
    double _keyframeIntervalS = 0;
    bool _serverHasFinished = false;
    /// The server had sent the old encoding to its end before the switch.
    bool _holdsTheRest = false;
    /// The new encoding is decoded unseen, from its keyframe to where the old one ends.
    bool _isCatchingUp = false;

    /// The server paces itself from where and when it was last asked to start.
    double _askedFromS = 0;
    Milliseconds _askedAt = now();

    double _arrivedS = 0;
    double _toldBufferLengthS = INFINITE;
    /// What was on its way from before the request that is out.
    double _staleS = 0;
};

} // namespace runtime
