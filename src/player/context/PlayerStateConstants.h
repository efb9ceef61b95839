#pragma once

#include <array>
#include <string_view>

namespace player {

/// The texts under "MediaPlayer.playerState".
struct PlayerStateConstants {
    static constexpr std::string_view UNINITIALISED = "UNINITIALISED";
    /// The first playlist is loading.
    static constexpr std::string_view INITIALISING = "INITIALISING";
    /// A later playlist is loading.
    static constexpr std::string_view LOADING_PLAYLIST = "LOADING_PLAYLIST";
    static constexpr std::string_view READY = "READY";
    static constexpr std::string_view WAITING = "WAITING";
    static constexpr std::string_view PLAYING = "PLAYING";
    static constexpr std::string_view PAUSED = "PAUSED";
    static constexpr std::string_view STOPPED = "STOPPED";
    /// Follows `STOPPED` when nothing has changed for a moment.
    static constexpr std::string_view FULLY_STOPPED = "FULLY_STOPPED";
    static constexpr std::string_view ERROR = "ERROR";
    static constexpr std::string_view ERROR_RECOVERY_ATTEMPT = "ERROR_RECOVERY_ATTEMPT";
    static constexpr std::string_view BLOCKED_BY_GUIDANCE = "BLOCKED_BY_GUIDANCE";
    static constexpr std::string_view BLOCKED_BY_CASTING = "BLOCKED_BY_CASTING";

    /// The states in which the play/pause toggle acts.
    static constexpr std::array PLAYABLE_STATES{WAITING, READY, STOPPED, FULLY_STOPPED, PLAYING, PAUSED};
};

} // namespace player
