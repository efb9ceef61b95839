/*
 * Looks a state name up in a fixed table and copies that row's permissions into the object's
 * flags.
 */
#include "playback/base/PlayerStates.h"

#include <algorithm>
#include <array>
#include <optional>

namespace playback {

namespace {

struct Permissions {
    std::string_view state;
    bool play;
    std::optional<bool> pause;
    bool stop;
    std::optional<bool> seek;
};

// An empty cell keeps the flag as it was: entering busy from playing leaves pausing and seeking
// allowed, from ready to play refused.
constexpr auto KEPT = std::nullopt;

constexpr std::array<Permissions, 6> PERMISSIONS{{
    {PlayerStates::IDLE_STATE, false, false, false, false},
    {PlayerStates::READY_TO_PLAY_STATE, true, false, false, false},
    {PlayerStates::BUSY_STATE, false, KEPT, true, KEPT},
    {PlayerStates::PLAYING_STATE, false, true, true, true},
    {PlayerStates::PAUSE_STATE, true, false, true, true},
    {PlayerStates::SEEK_STATE, false, false, false, false},
}};

} // namespace

void PlayerStates::setState(std::string_view state)
{
    if (const auto row = std::ranges::find(PERMISSIONS, state, &Permissions::state); row != PERMISSIONS.end()) {
        _canPlay = row->play;
        _canPause = row->pause.value_or(_canPause);
        _canStop = row->stop;
        _canSeek = row->seek.value_or(_canSeek);
    }
    // Stored even when no row matched; the flags then still belong to the state before.
    _currentState = state;
}

} // namespace playback
