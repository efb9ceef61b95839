#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/rtmp/RtmpChannel.h"

namespace runtime {

class RtmpFeed;

/// One play over RTMP. It starts the stream, hands it to a feed of the right kind once the first media has shown
/// which that is, and hangs up on a server that leaves the player waiting in silence.
class RtmpSource final : public IStreamSource, public RtmpChannel::Listener {
public:
    RtmpSource(std::shared_ptr<RtmpSession> session, std::weak_ptr<IStreamHost> host);

    Kind kind() const override { return _kind; }
    void play(std::string_view name, double startS) override;
    void seek(double targetS) override;
    void switchTo(std::string_view name) override;
    void onPauseChanged() override { review(); }
    void onBufferTimeChanged() override { review(); }
    void onDataWanted() override { review(); }
    void onStarved() override;
    bool awaitsEnd() const override;
    void destroy() override;

private:
    void onNews(RtmpChannel::News news) override;
    void onPacket(Packet packet) override;
    void onData(std::string_view name, const List& arguments, double timeS) override;

    void announceStart();
    void handOver();
    void review();
    void watchForSilence();

    std::shared_ptr<RtmpSession> _session;
    IStreamHost* _host;
    Timeout _reviews;
    Kind _kind = Kind::Recorded;
    std::shared_ptr<RtmpFeed> _feed;

    /// Until there is a feed.
    std::shared_ptr<RtmpChannel> _channel;
    std::string _name;
    std::optional<double> _earlySeekS;
    std::vector<std::string> _earlySwitches;
    bool _hasMetadata = false;
    bool _hasStarted = false;

    bool _hasPlayed = false;
    Milliseconds _lastContent{0};
};

} // namespace runtime
