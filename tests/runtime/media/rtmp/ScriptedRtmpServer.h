#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/rtmp/RtmpLink.h"

#include <optional>

/// An RTMP server on virtual time, without sockets, that does what nginx cannot: it keeps several streams, switches
/// with transition codes, and seeks to the keyframe before. A stream's name is the setup of its pictures. There is
/// no stream "missing", and "odd" has its keyframes a second later than the others.
class ScriptedRtmpServer final : public runtime::Object {
public:
    static constexpr int FRAME_MS = 40;

    bool isLive = false;
    bool hasPictures = true;
    int durationMs = 60'000;
    /// The time stamp of the first frame.
    std::uint32_t clockMs = 0;
    bool hasTransitions = true;
    /// Grants each connection one stream, as nginx does, so that a switch without transitions takes another one. Its
    /// frames then go to every open connection, in the setup of the stream that each last asked for.
    bool keepsOneStream = false;
    bool answersConnect = true;
    bool isSilent = false;
    bool ignoresPace = false;
    /// Lets two frames from the old position follow each Seek.Notify.
    bool sendsStaleFrames = false;
    std::string nextSeekRefusal;

    /// The commands that it got, described whole, and its other messages.
    std::vector<std::string> commands;
    std::vector<runtime::RtmpMessage> otherMessages;
    /// The buffer length in force as each play, play2 or seek, which sends from a new start, was carried out.
    std::vector<int> bufferLengthsMs;

    /// It answers on the link that spoke last, and at first on the last that was dialled.
    runtime::RtmpLink::Dialler dialler();
    void send(runtime::RtmpMessage message);
    void sendStatus(std::string_view code, std::uint32_t streamId = STREAM);
    void sendData(const runtime::List& values);
    void hangUp();
    /// Closes the connection that was dialled that many dials ago, and that it no longer serves.
    void hangUpEarlier(std::size_t dialsAgo);

private:
    class Link;

    static constexpr std::uint32_t STREAM = 1;

    void receive(const runtime::RtmpMessage& message, std::size_t linkIndex);
    void obey(const std::string& command, const runtime::List& values);
    void play(const std::string& name, double fromMs);
    void switchTo(const runtime::Value& options);
    void seek(double timeMs);
    void moveTo(double timeMs);
    void sendHeaders();
    void sendFrame();
    void sendWhatIsDue();
    bool isKeyframe(int timeMs) const;

    /// Of each link dialled, in order. A link that has been dropped has none.
    std::vector<runtime::RtmpLink::Listener> _listeners;
    std::size_t _speaker = 0;
    bool _isRead = true;
    std::uint32_t _bytesSent = 0;
    std::uint32_t _lastStreamId = 0;
    runtime::Timeout _pace;

    std::string _name;
    std::optional<std::string> _nextName;
    bool _isSending = false;
    int _positionMs = 0;
    int _bufferMs = 0;
    /// Real time less the media's time.
    runtime::Milliseconds _epoch{0};
};
