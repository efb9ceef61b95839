#pragma once

#include "runtime/base/Event.h"
#include "runtime/base/Value.h"

namespace runtime {

/// News from a media connection or stream. Its record holds "code" and "level", and whatever else a server put in.
class StatusEvent : public Event {
public:
    static constexpr std::string_view STATUS = "netStatus";

    explicit StatusEvent(Value info);
    /// With the record that `statusInfo` makes.
    static StatusEvent withCode(std::string_view code);

    const Value& info() const { return _info; }
    std::string code() const { return _info["code"].as<std::string>(); }

private:
    Value _info;
};

/// A client's callback threw; the text is the exception's.
class AsyncErrorEvent : public ErrorEvent {
public:
    static constexpr std::string_view ASYNC_ERROR = "asyncError";

    explicit AsyncErrorEvent(std::string text);
};

/// {code, level}, where the level is "error" for the failures below and "status" for anything else.
Value statusInfo(std::string_view code);

namespace status {

inline constexpr std::string_view CONNECT_SUCCESS = "NetConnection.Connect.Success";
inline constexpr std::string_view CONNECT_FAILED = "NetConnection.Connect.Failed";
inline constexpr std::string_view CONNECT_REJECTED = "NetConnection.Connect.Rejected";
inline constexpr std::string_view CONNECT_INVALID_APP = "NetConnection.Connect.InvalidApp";
inline constexpr std::string_view CONNECT_APP_SHUTDOWN = "NetConnection.Connect.AppShutdown";
inline constexpr std::string_view CONNECT_CLOSED = "NetConnection.Connect.Closed";
inline constexpr std::string_view CALL_FAILED = "NetConnection.Call.Failed";

inline constexpr std::string_view PLAY_START = "NetStream.Play.Start";
inline constexpr std::string_view PLAY_STOP = "NetStream.Play.Stop";
inline constexpr std::string_view PLAY_FAILED = "NetStream.Play.Failed";
inline constexpr std::string_view PLAY_STREAM_NOT_FOUND = "NetStream.Play.StreamNotFound";
inline constexpr std::string_view PLAY_INSUFFICIENT_BANDWIDTH = "NetStream.Play.InsufficientBW";
inline constexpr std::string_view PLAY_TRANSITION = "NetStream.Play.Transition";
inline constexpr std::string_view BUFFER_FULL = "NetStream.Buffer.Full";
inline constexpr std::string_view BUFFER_EMPTY = "NetStream.Buffer.Empty";
inline constexpr std::string_view BUFFER_FLUSH = "NetStream.Buffer.Flush";
inline constexpr std::string_view PAUSE_NOTIFY = "NetStream.Pause.Notify";
inline constexpr std::string_view UNPAUSE_NOTIFY = "NetStream.Unpause.Notify";
inline constexpr std::string_view SEEK_NOTIFY = "NetStream.Seek.Notify";
inline constexpr std::string_view SEEK_COMPLETE = "NetStream.Seek.Complete";
inline constexpr std::string_view SEEK_FAILED = "NetStream.Seek.Failed";
inline constexpr std::string_view SEEK_INVALID_TIME = "NetStream.Seek.InvalidTime";

/// These two are no events: they reach the client's "onPlayStatus".
inline constexpr std::string_view PLAY_COMPLETE = "NetStream.Play.Complete";
inline constexpr std::string_view PLAY_TRANSITION_COMPLETE = "NetStream.Play.TransitionComplete";

} // namespace status

} // namespace runtime
