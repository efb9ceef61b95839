/*
 * Names the fixed strings that describe native status events, playback states, reasons for storing
 * progress and connection types. They are plain string_views rather than enums, so the compiler
 * can't tell one group from another, and a value from the wrong struct still compiles.
 */
#pragma once

#include <string_view>

namespace shell {

// ERROR has the same text as RemoteControlPlayState::ERROR, so the string alone does not tell
// which of the two is meant.
struct NativeStatusLevel {
    static constexpr std::string_view STATUS = "status";
    static constexpr std::string_view WARNING = "warning";
    static constexpr std::string_view ERROR = "error";
};

/// The codes of the native part's status events.
struct NativeStatus {
    static constexpr std::string_view AUDIOFOCUS_GAIN = "AUDIOFOCUS_GAIN";
    static constexpr std::string_view AUDIOFOCUS_LOSS = "AUDIOFOCUS_LOSS";
    // The one code in this struct whose text differs from its name, so compare with the constant
    // and don't retype the name as a string.
    static constexpr std::string_view AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = "AUDIOFOCUS_DUCK";
    static constexpr std::string_view AUDIOFOCUS_LOSS_TRANSIENT = "AUDIOFOCUS_LOSS_TRANSIENT";
    // Up and down are separate codes for each key; a listener that acts on both would act twice
    // for one press.
    static constexpr std::string_view REMOTE_CONTROL_PLAYPAUSE_UP = "REMOTE_CONTROL_PLAYPAUSE_UP";
    static constexpr std::string_view REMOTE_CONTROL_PLAYPAUSE_DOWN = "REMOTE_CONTROL_PLAYPAUSE_DOWN";
    static constexpr std::string_view REMOTE_CONTROL_NEXT_UP = "REMOTE_CONTROL_NEXT_UP";
    static constexpr std::string_view REMOTE_CONTROL_NEXT_DOWN = "REMOTE_CONTROL_NEXT_DOWN";
    static constexpr std::string_view REMOTE_CONTROL_PREV_UP = "REMOTE_CONTROL_PREV_UP";
    static constexpr std::string_view REMOTE_CONTROL_PREV_DOWN = "REMOTE_CONTROL_PREV_DOWN";
    static constexpr std::string_view REMOTE_CONTROL_STOP_UP = "REMOTE_CONTROL_STOP_UP";
    static constexpr std::string_view REMOTE_CONTROL_STOP_DOWN = "REMOTE_CONTROL_STOP_DOWN";
    // There is no matching code here for the bar being hidden.
    static constexpr std::string_view SYSTEM_NAVIGATION_BAR_SHOWN = "SYSTEM_NAVIGATION_BAR_SHOWN";
    static constexpr std::string_view WINDOW_FOCUS_LOSS = "WINDOW_FOCUS_LOSS";
    static constexpr std::string_view WINDOW_FOCUS_GAIN = "WINDOW_FOCUS_GAIN";
};

struct StatusCode {
    static constexpr std::string_view PHONE_STATE_CHANGE = "PHONE_STATE_CHANGE";
};

// These texts are lower case with underscores, unlike the upper-case event codes above.
struct RemoteControlPlayState {
    static constexpr std::string_view BUFFERING = "buffering";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view FAST_FORWARDING = "fast_forwarding";
    static constexpr std::string_view PAUSED = "paused";
    static constexpr std::string_view PLAYING = "playing";
    static constexpr std::string_view REWINDING = "rewinding";
    static constexpr std::string_view SKIPPING_BACKWARDS = "skipping_backwards";
    static constexpr std::string_view SKIPPING_FORWARDS = "skipping_forwards";
    static constexpr std::string_view STOPPED = "stopped";
};

/// Why progress is handed to the device's play history.
struct ActionType {
    static constexpr std::string_view STARTED = "started";
    // Equal to RemoteControlPlayState::PAUSED in text, though the two go to different operations.
    static constexpr std::string_view PAUSED = "paused";
    static constexpr std::string_view ENDED = "ended";
    static constexpr std::string_view HEARTBEAT = "heartbeat";
};

// MediaPlayerExtension::getConnectionType() returns UNKNOWN when it has no context. Otherwise it
// hands on the native answer unchecked, so callers should allow for a text that is not listed.
struct ConnectionType {
    // An identifier can't begin with a digit, so the name spells out what the text writes as "2g".
    static constexpr std::string_view TWOG = "2g";
    static constexpr std::string_view THREEG = "3g";
    static constexpr std::string_view FOURG = "4g";
    static constexpr std::string_view UNKNOWN = "unknown";
    static constexpr std::string_view WIFI = "wifi";
};

} // namespace shell
