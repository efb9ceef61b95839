#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace playback {

/// The codes of the status events of connections and streams.
struct NetStatusEventCodes {
    static constexpr std::string_view NETCONNECTION_CALL_BAD_FAILED = "NetConnection.Call.Failed";
    static constexpr std::string_view NETCONNECTION_CALL_BAD_VERSION = "NetConnection.Call.BadVersion";
    static constexpr std::string_view NETCONNECTION_CALL_PROHIBITED = "NetConnection.Call.Prohibited";
    static constexpr std::string_view NETCONNECTION_CONNECT_APP_SHUTDOWN = "NetConnection.Connect.AppShutdown";
    static constexpr std::string_view NETCONNECTION_CONNECT_CLOSED = "NetConnection.Connect.Closed";
    static constexpr std::string_view NETCONNECTION_CONNECT_FAILED = "NetConnection.Connect.Failed";
    static constexpr std::string_view NETCONNECTION_CONNECT_INVALID_APP = "NetConnection.Connect.InvalidApp";
    static constexpr std::string_view NETCONNECTION_CONNECT_REJECTED = "NetConnection.Connect.Rejected";
    static constexpr std::string_view NETCONNECTION_CONNECT_SUCCESS = "NetConnection.Connect.Success";
    static constexpr std::string_view NETSTREAM_BUFFER_EMPTY = "NetStream.Buffer.Empty";
    static constexpr std::string_view NETSTREAM_BUFFER_FLUSH = "NetStream.Buffer.Flush";
    static constexpr std::string_view NETSTREAM_BUFFER_FULL = "NetStream.Buffer.Full";
    static constexpr std::string_view NETSTREAM_FAILED = "NetStream.Failed";
    static constexpr std::string_view NETSTREAM_PAUSE_NOTIFY = "NetStream.Pause.Notify";
    static constexpr std::string_view NETSTREAM_PLAY_COMPLETE = "NetStream.Play.Complete";
    static constexpr std::string_view NETSTREAM_PLAY_FAILED = "NetStream.Play.Failed";
    static constexpr std::string_view NETSTREAM_PLAY_INSUFFICIENTBW = "NetStream.Play.InsufficientBW";
    static constexpr std::string_view NETSTREAM_PLAY_RESET = "NetStream.Play.Reset";
    static constexpr std::string_view NETSTREAM_PLAY_START = "NetStream.Play.Start";
    static constexpr std::string_view NETSTREAM_PLAY_STOP = "NetStream.Play.Stop";
    static constexpr std::string_view NETSTREAM_PLAY_STREAM_NOT_FOUND = "NetStream.Play.StreamNotFound";
    static constexpr std::string_view NETSTREAM_PLAY_TRANSITION = "NetStream.Play.Transition";
    static constexpr std::string_view NETSTREAM_PLAY_TRANSITION_COMPLETE = "NetStream.Play.TransitionComplete";
    static constexpr std::string_view NETSTREAM_SEEK_FAILED = "NetStream.Seek.Failed";
    static constexpr std::string_view NETSTREAM_SEEK_INVALID_TIME = "NetStream.Seek.InvalidTime";
    static constexpr std::string_view NETSTREAM_SEEK_NOTIFY = "NetStream.Seek.Notify";
    static constexpr std::string_view NETSTREAM_SEEK_COMPLETE = "NetStream.Seek.Complete";
    static constexpr std::string_view NETSTREAM_UNPAUSE_NOTIFY = "NetStream.Unpause.Notify";
    static constexpr std::string_view STATUS = "status";

    /// The codes that end an attempt to connect.
    static constexpr std::array FAILURE_CODES{NETCONNECTION_CONNECT_CLOSED, NETCONNECTION_CONNECT_FAILED,
        NETCONNECTION_CONNECT_REJECTED, NETCONNECTION_CONNECT_INVALID_APP, NETCONNECTION_CONNECT_APP_SHUTDOWN};

    static bool isFailure(std::string_view code) { return std::ranges::count(FAILURE_CODES, code) > 0; }
};

} // namespace playback
