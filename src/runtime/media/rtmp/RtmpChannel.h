#pragma once

#include "runtime/base/Object.h"
#include "runtime/media/pipeline/FlvTagReader.h"
#include "runtime/media/rtmp/RtmpMessage.h"

#include <vector>

namespace runtime {

class RateMeter;
class RtmpSession;

/// One stream of a session: commands go out, and packets, data and news come back. Times are the server's.
class RtmpChannel final : public Object {
public:
    /// What the server's many status codes come down to.
    enum class News {
        Started,
        /// The server has stopped sending: for good, or to start on something else.
        Stopped,
        /// All of a recording has been sent.
        Completed,
        NotFound,
        Failed,
        Sought,
        SeekFailed,
        SeekOutOfRange,
        Unpaused,
        SwitchAccepted,
        /// What follows is the new encoding.
        Switched,
        TooSlow,
        /// Media has come without the header that its decoder needs.
        HeaderMissing,
    };

    class Listener : public virtual Object {
    public:
        virtual void onNews(News news) = 0;
        virtual void onPacket(Packet packet) = 0;
        virtual void onData(std::string_view name, const List& arguments, double timeS) = 0;
    };

    /// Commands that are given before the server has granted the stream wait for it.
    explicit RtmpChannel(std::shared_ptr<RtmpSession> session);
    ~RtmpChannel() override;

    void setListener(std::weak_ptr<Listener> listener) { _listener = std::move(listener); }
    RtmpSession& session() const { return *_session; }

    /// The live stream of that name, else the recorded one from its start.
    void play(std::string_view name);
    void playRecordedFrom(std::string_view name, double timeS);
    /// `startS` is for a server that starts the new stream afresh in place of a transition.
    void switchStream(std::string_view oldName, std::string_view newName, std::optional<double> startS);
    void seek(double timeS);
    void setPaused(bool isPaused, double timeS);
    /// The most of a recording that may be sent and not yet arrived. Whatever is on its way delays the answer to a
    /// seek or a switch, and nginx ends a session whose command meets a full queue, so no buffer length that the
    /// server is told may let more than this be on its way.
    static constexpr double IN_FLIGHT_S = 3;

    /// How far the server may run ahead of real time.
    void setBufferLength(double seconds);
    void setReading(bool isReading);

    /// For when another encoding follows, which must not be decoded with the headers of this one.
    void forgetHeaders() { _reader = {}; }
    /// Books what has arrived since the last call.
    void recordTraffic(RateMeter& meter);

    bool isRecorded() const { return _isRecorded; }
    bool hasVideo() const { return _hasVideo; }

private:
    friend class RtmpSession;

    void onOpened(std::uint32_t streamId);
    void onMessage(const RtmpMessage& message);
    void onStatus(const Value& info);
    void onControl(RtmpMessage::Control event);

    void onMedia(const RtmpMessage& message);
    void onDataMessage(const RtmpMessage& message);
    void command(std::string_view name, const List& arguments);
    void announce(News news);
    std::int64_t unwrapped(std::uint32_t timeMs) const;

    std::shared_ptr<RtmpSession> _session;
    std::weak_ptr<Listener> _listener;
    /// 0 until the server has granted it.
    std::uint32_t _streamId = 0;
    std::vector<List> _earlyCommands;
    std::uint32_t _bufferLengthMs = 0;

    FlvTagReader _reader;
    std::optional<std::int64_t> _lastTimeMs;
    bool _isRecorded = false;
    bool _hasVideo = false;
    std::uint32_t _bytesRecorded = 0;
};

} // namespace runtime
