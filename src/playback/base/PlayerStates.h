#pragma once

#include <string>
#include <string_view>

namespace playback {

/// The base player's state, and the commands that it allows.
class PlayerStates {
public:
    static constexpr std::string_view IDLE_STATE = "idle_state";
    static constexpr std::string_view READY_TO_PLAY_STATE = "ready_to_play_state";
    /// Leaves pausing and seeking as the state before it had them.
    static constexpr std::string_view BUSY_STATE = "busy_state";
    static constexpr std::string_view PLAYING_STATE = "playing_state";
    static constexpr std::string_view PAUSE_STATE = "pause_state";
    /// Reserved: the player never enters it.
    static constexpr std::string_view SEEK_STATE = "seek_state";

    const std::string& currentState() const { return _currentState; }
    /// A text that names no state leaves what is allowed as it is.
    void setState(std::string_view state);

    bool canPlay() const { return _canPlay; }
    bool canPause() const { return _canPause; }
    bool canStop() const { return _canStop; }
    bool canSeek() const { return _canSeek; }
    bool canSnapToLive() const { return _canSeek; }

private:
    std::string _currentState{IDLE_STATE};
    bool _canPlay = false;
    bool _canPause = false;
    bool _canStop = false;
    bool _canSeek = false;
};

} // namespace playback
