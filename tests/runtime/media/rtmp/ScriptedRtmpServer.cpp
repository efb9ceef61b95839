/*
 * Answers RTMP commands in memory and sends frames as they fall due. A link posts each message to
 * the loop, receive records it and obey carries it out, while a repeating timer calls
 * sendWhatIsDue. All links share one playback state: the name, the position, the epoch and the
 * client's buffer length together decide which frame goes out and when. Replies go through the
 * listener at _speaker, which moves to whichever link dialled or spoke last.
 */
#include "ScriptedRtmpServer.h"

#include "runtime/base/ByteReader.h"
#include "runtime/media/Amf.h"
#include "runtime/media/StatusEvent.h"

using namespace runtime;
using Type = RtmpMessage::Type;

namespace {

// Has to be a multiple of FRAME_MS, as does the 1000 ms shift of "odd", or positions would step
// over the keyframes.
constexpr int KEYFRAME_INTERVAL_MS = 2000;

} // namespace

class ScriptedRtmpServer::Link final : public RtmpLink {
public:
    Link(std::shared_ptr<ScriptedRtmpServer> server, std::size_t index)
        : _server(std::move(server))
        , _index(index)
    {
    }
    // Empties the slot but keeps it, since the other links find their listeners by index.
    ~Link() override { _server->_listeners[_index] = {}; }

    void send(RtmpMessage message) override
    {
        // Posted, so that the client never gets a reply inside its own send. The captured pointer
        // keeps the server alive until the task has run.
        Loop::current().post([server = _server, message, index = _index] { server->receive(message, index); });
    }

    void setReading(bool isReading) override { _server->_isRead = isReading; }
    void setListener(Listener listener) override { _server->_listeners[_index] = std::move(listener); }
    std::uint32_t bytesRead() const override { return _server->_bytesSent; }
    BurstMeter::Amount takeBursts() override { return {}; }

private:
    std::shared_ptr<ScriptedRtmpServer> _server;
    std::size_t _index;
};

RtmpLink::Dialler ScriptedRtmpServer::dialler()
{
    return [this](const RtmpAddress&, RtmpLink::Listener listener) {
        _listeners.push_back(std::move(listener));
        _speaker = _listeners.size() - 1;
        _pace.repeat(Milliseconds(FRAME_MS), {this, &ScriptedRtmpServer::sendWhatIsDue});
        return std::make_unique<Link>(shared(this), _listeners.size() - 1);
    };
}

void ScriptedRtmpServer::send(RtmpMessage message)
{
    _bytesSent += message.body.size();
    _listeners.at(_speaker).onMessage(std::move(message));
}

void ScriptedRtmpServer::sendStatus(std::string_view code, std::uint32_t streamId)
{
    send(RtmpMessage::command(streamId, {"onStatus", 0, nullptr, statusInfo(code)}));
}

void ScriptedRtmpServer::sendData(const List& values)
{
    send({Type::Data, STREAM, clockMs + _positionMs, encodeAmf(values)});
}

void ScriptedRtmpServer::hangUp()
{
    hangUpEarlier(0);
}

void ScriptedRtmpServer::hangUpEarlier(std::size_t dialsAgo)
{
    // With three links dialled, 0 closes the one at index 2 and 1 the one at index 1. A number
    // beyond the first dial does nothing.
    if (dialsAgo < _listeners.size())
        _listeners[_listeners.size() - 1 - dialsAgo].onClosed();
}

void ScriptedRtmpServer::receive(const RtmpMessage& message, std::size_t linkIndex)
{
    // Set before obey, whose replies and later frames go to this link.
    _speaker = linkIndex;
    if (message.type == Type::Command) {
        const auto values = message.values();
        commands.push_back(describe(values));
        if (!isSilent)
            obey(values[0].toText(), values);
    } else if (ByteReader reader(message.body);
        message.type == Type::UserControl && reader.u16() == RtmpMessage::BUFFER_LENGTH) {
        // The four bytes skipped are the stream's id; the buffer length in milliseconds follows.
        // Other control events end up in otherMessages.
        reader.skip(4);
        _bufferMs = static_cast<int>(reader.u32());
    } else {
        otherMessages.push_back(message);
    }
}

void ScriptedRtmpServer::obey(const std::string& command, const List& values)
{
    if (command.starts_with("play") || command == "seek")
        bufferLengthsMs.push_back(_bufferMs);
    if (command == "connect" && answersConnect) {
        send(RtmpMessage::command(0, {"_result", values[1], nullptr, statusInfo(status::CONNECT_SUCCESS)}));
    } else if (command == "createStream") {
        // values[1] is the command's transaction number, returned so that the client can match the
        // reply. Ids count up from 1, except that a server keeping one stream grants STREAM again
        // while it is sending.
        send(RtmpMessage::command(
            0, {"_result", values[1], nullptr, keepsOneStream && _isSending ? STREAM : ++_lastStreamId}));
    } else if (command == "play") {
        play(values[3].toText(), values[4].toNumber());
    } else if (command == "play2") {
        switchTo(values[3]);
    } else if (command == "seek") {
        seek(values[3].toNumber());
    } else if (command == "pause") {
        _isSending = !values[3].truthy();
        sendStatus(_isSending ? status::UNPAUSE_NOTIFY : status::PAUSE_NOTIFY);
        // Done for a pause as well as a resume, so sending goes on from the keyframe at or before
        // the time that the client gave.
        moveTo(values[4].toNumber());
    }
}

void ScriptedRtmpServer::play(const std::string& name, double fromMs)
{
    _name = name;
    _isSending = true;
    if (!isLive) {
        moveTo(fromMs);
        send(RtmpMessage::control(RtmpMessage::STREAM_IS_RECORDED, {STREAM}));
    }
    sendStatus(status::PLAY_START);
    sendHeaders();
}

void ScriptedRtmpServer::switchTo(const Value& options)
{
    const auto name = options["streamName"].toText();
    if (name == "missing")
        return sendStatus(status::PLAY_STREAM_NOT_FOUND);
    // With transitions the new name only waits here, and sendWhatIsDue changes over at the next
    // keyframe. Without them the new stream starts at once.
    sendStatus(hasTransitions ? status::PLAY_TRANSITION : status::PLAY_STOP);
    if (hasTransitions)
        _nextName = name;
    else
        play(name, options["start"].toNumber());
}

void ScriptedRtmpServer::seek(double timeMs)
{
    // The exchange empties the refusal, so it meets one seek only, and the playback goes on
    // untouched.
    if (!nextSeekRefusal.empty())
        return sendStatus(std::exchange(nextSeekRefusal, {}));
    sendStatus(status::SEEK_NOTIFY);
    sendStatus(status::PLAY_START);
    // These must precede moveTo to carry time stamps from the old position.
    for (int count = sendsStaleFrames ? 2 : 0; count > 0; --count)
        sendFrame();
    _isSending = true;
    moveTo(timeMs);
}

void ScriptedRtmpServer::moveTo(double timeMs)
{
    // Rounds down to a frame, then steps back to a keyframe: 5015 becomes 5000, then 4000, while
    // "odd" stays at 5000. Time 0 is a keyframe under every name, which ends the loop.
    _positionMs = std::max(0, static_cast<int>(timeMs) / FRAME_MS * FRAME_MS);
    while (!isKeyframe(_positionMs))
        _positionMs -= FRAME_MS;
    _epoch = Loop::current().now() - Milliseconds(_positionMs);
}

void ScriptedRtmpServer::sendHeaders()
{
    sendData({"onMetaData", Value::record({{"duration", isLive ? 0 : durationMs / 1000.0}})});
    if (hasPictures)
        send({Type::Video, STREAM, clockMs + _positionMs, ByteWriter().u8(0x17).u32(0).bytes(_name).take()});
}

/// The picture and its MP3 sound travel in one aggregate, as edge servers send them.
void ScriptedRtmpServer::sendFrame()
{
    const auto picture = ByteWriter().u8(isKeyframe(_positionMs) ? 0x17 : 0x27).u8(1).u24(0).bytes("picture").take();
    ByteWriter tags;
    const auto add = [&tags](Type type, std::string_view body) {
        // The closing size counts the 11 bytes of fields before the body: the picture's 12 bytes
        // are followed by 23.
        tags.u8(static_cast<int>(type)).u24(body.size()).u24(777).u8(0).u24(0).bytes(body).u32(11 + body.size());
    };
    if (hasPictures)
        add(Type::Video, picture);
    add(Type::Audio, "\x2F sound");
    const RtmpMessage frame{Type::Aggregate, STREAM, clockMs + _positionMs, tags.take()};
    if (keepsOneStream) {
        _bytesSent += frame.body.size();
        for (const auto& listener : _listeners)
            listener.onMessage(frame);
    } else {
        send(frame);
    }
    _positionMs += FRAME_MS;
}

void ScriptedRtmpServer::sendWhatIsDue()
{
    // At 1000 ms past the epoch with a 100 ms buffer, frames stamped below 1100 are due, the last
    // at 1080. A live stream has nothing ahead of time to send.
    const auto dueUntil = Loop::current().now() - _epoch + Milliseconds(isLive ? 0 : _bufferMs);
    // Tested anew for each frame, because a listener may stop the reading from inside sendFrame.
    while (_isSending && _isRead && !isSilent && (ignoresPace || Milliseconds(_positionMs) < dueUntil)) {
        if (_nextName && isKeyframe(_positionMs)) {
            _name = *std::exchange(_nextName, std::nullopt);
            sendData({"onPlayStatus", statusInfo(status::PLAY_TRANSITION_COMPLETE)});
            sendHeaders();
        }
        sendFrame();
        // sendFrame has already advanced the position, so a duration of 60000 ends with the frame
        // stamped 59960.
        if (!isLive && _positionMs >= durationMs) {
            _isSending = false;
            sendData({"onPlayStatus", statusInfo(status::PLAY_COMPLETE)});
            sendStatus(status::PLAY_STOP);
        }
    }
}

bool ScriptedRtmpServer::isKeyframe(int timeMs) const
{
    return timeMs == 0 || timeMs % KEYFRAME_INTERVAL_MS == (_name == "odd" ? 1000 : 0);
}
