/*
 * Collects the status codes that connections and streams report, and tells which of them mean that
 * connecting failed. Most are aliases of the runtime's own constants, so they follow any change
 * there, and the rest are literal texts that must match what a server sends letter for letter.
 * Code that handles an event can compare its code with these constants or pass it to `isFailure`,
 * which keeps no state and looks at nothing but the text.
 */
#pragma once

#include "runtime/media/StatusEvent.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace playback {

/// The codes of the status events of connections and streams. Those that are spelled out here come only from
/// servers, and the runtime passes them on unread.
struct NetStatusEventCodes {
    // The name differs from the runtime's, but the text is that of a failed call.
    static constexpr std::string_view NETCONNECTION_CALL_BAD_FAILED = runtime::status::CALL_FAILED;
    static constexpr std::string_view NETCONNECTION_CALL_BAD_VERSION = "NetConnection.Call.BadVersion";
    static constexpr std::string_view NETCONNECTION_CALL_PROHIBITED = "NetConnection.Call.Prohibited";
    static constexpr std::string_view NETCONNECTION_CONNECT_APP_SHUTDOWN = runtime::status::CONNECT_APP_SHUTDOWN;
    static constexpr std::string_view NETCONNECTION_CONNECT_CLOSED = runtime::status::CONNECT_CLOSED;
    static constexpr std::string_view NETCONNECTION_CONNECT_FAILED = runtime::status::CONNECT_FAILED;
    static constexpr std::string_view NETCONNECTION_CONNECT_INVALID_APP = runtime::status::CONNECT_INVALID_APP;
    static constexpr std::string_view NETCONNECTION_CONNECT_REJECTED = runtime::status::CONNECT_REJECTED;
    static constexpr std::string_view NETCONNECTION_CONNECT_SUCCESS = runtime::status::CONNECT_SUCCESS;
    static constexpr std::string_view NETSTREAM_BUFFER_EMPTY = runtime::status::BUFFER_EMPTY;
    static constexpr std::string_view NETSTREAM_BUFFER_FLUSH = runtime::status::BUFFER_FLUSH;
    static constexpr std::string_view NETSTREAM_BUFFER_FULL = runtime::status::BUFFER_FULL;
    // A failure of a stream and not of a connection, so `isFailure` gives false for it, as it does
    // for `NETSTREAM_PLAY_FAILED`.
    static constexpr std::string_view NETSTREAM_FAILED = "NetStream.Failed";
    static constexpr std::string_view NETSTREAM_PAUSE_NOTIFY = runtime::status::PAUSE_NOTIFY;
    static constexpr std::string_view NETSTREAM_PLAY_COMPLETE = runtime::status::PLAY_COMPLETE;
    static constexpr std::string_view NETSTREAM_PLAY_FAILED = runtime::status::PLAY_FAILED;
    static constexpr std::string_view NETSTREAM_PLAY_INSUFFICIENTBW = runtime::status::PLAY_INSUFFICIENT_BANDWIDTH;
    static constexpr std::string_view NETSTREAM_PLAY_RESET = "NetStream.Play.Reset";
    static constexpr std::string_view NETSTREAM_PLAY_START = runtime::status::PLAY_START;
    static constexpr std::string_view NETSTREAM_PLAY_STOP = runtime::status::PLAY_STOP;
    static constexpr std::string_view NETSTREAM_PLAY_STREAM_NOT_FOUND = runtime::status::PLAY_STREAM_NOT_FOUND;
    static constexpr std::string_view NETSTREAM_PLAY_TRANSITION = runtime::status::PLAY_TRANSITION;
    static constexpr std::string_view NETSTREAM_PLAY_TRANSITION_COMPLETE = runtime::status::PLAY_TRANSITION_COMPLETE;
    static constexpr std::string_view NETSTREAM_SEEK_FAILED = runtime::status::SEEK_FAILED;
    static constexpr std::string_view NETSTREAM_SEEK_INVALID_TIME = runtime::status::SEEK_INVALID_TIME;
    static constexpr std::string_view NETSTREAM_SEEK_NOTIFY = runtime::status::SEEK_NOTIFY;
    static constexpr std::string_view NETSTREAM_SEEK_COMPLETE = runtime::status::SEEK_COMPLETE;
    static constexpr std::string_view NETSTREAM_UNPAUSE_NOTIFY = runtime::status::UNPAUSE_NOTIFY;
    // A plain word, without the dotted prefix of the literal codes above.
    static constexpr std::string_view STATUS = "status";

    /// The codes that end an attempt to connect.
    static constexpr std::array FAILURE_CODES{NETCONNECTION_CONNECT_CLOSED, NETCONNECTION_CONNECT_FAILED,
        NETCONNECTION_CONNECT_REJECTED, NETCONNECTION_CONNECT_INVALID_APP, NETCONNECTION_CONNECT_APP_SHUTDOWN};

    // Compares the whole code with the list, so an unknown code is no failure. A closed connection
    // counts even if it had been established before, because the code alone does not tell the two
    // cases apart. A caller that needs the difference must remember whether the connection
    // succeeded.
    static bool isFailure(std::string_view code) { return std::ranges::count(FAILURE_CODES, code) > 0; }
};

} // namespace playback
