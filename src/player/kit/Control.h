/*
 * Gives the ids of the player's controls one spelling, as compile-time constants without state, to
 * be shared by the code that names a control, looks it up or reports it.
 */
#pragma once

#include <string_view>

namespace player {

/// A control's id is its display name, by which its owner knows it, and what its usage beacons carry.
/// The two ids of a two-state control name what a press does in each state.
struct Control {
    // The string is what leaves the player in a beacon, so changing one changes the reported data,
    // while renaming a constant does not.
    static constexpr std::string_view CALL_TO_ACTION = "call_to_action";
    // A control that toggles playback is "play" while a press would start it and "pause" while a
    // press would stop it.
    static constexpr std::string_view PLAY = "play";
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view SUBTITLES_ON = "subtitles_on";
    static constexpr std::string_view SUBTITLES_OFF = "subtitles_off";
    static constexpr std::string_view ENTER_FULL_SCREEN = "enter_full_screen";
    static constexpr std::string_view EXIT_FULL_SCREEN = "exit_full_screen";
    static constexpr std::string_view VOLUME_SLIDER = "volume_slider";
    static constexpr std::string_view MUTE = "mute";
    static constexpr std::string_view UNMUTE = "unmute";
    static constexpr std::string_view SEEK_BAR = "seek_bar";
    // This id also begins `ERROR_RETRY`, as `CHROMECAST` begins `CHROMECAST_SLATE`, so ids must be
    // compared whole and not by prefix.
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view ERROR_RETRY = "error_retry";
    // The string has an underscore that the constant lacks, so a search for one does not find the
    // other.
    static constexpr std::string_view POPOUT_PLAYER = "pop_out_player";
    static constexpr std::string_view CLOSE_POP_OUT = "close_pop_out";
    static constexpr std::string_view EMBED = "embed";
    static constexpr std::string_view CHROMECAST = "chromecast";
    static constexpr std::string_view STOP_CHROMECAST = "stop_chromecast";
    static constexpr std::string_view CHROMECAST_SLATE = "chromecast_slate";
    static constexpr std::string_view CLOSE_GUIDANCE_WARNING = "close_guidance_warning";
    static constexpr std::string_view PADLOCK_LOCKED = "padlock_locked";
    static constexpr std::string_view PADLOCK_UNLOCKED = "padlock_unlocked";
    static constexpr std::string_view OVER_16_CHECKED = "over_16_checked";
    static constexpr std::string_view OVER_16_UNCHECKED = "over_16_unchecked";
    // Each form has its own close id, so the id alone tells which form was closed.
    static constexpr std::string_view AGE_CONSENT_FORM_CLOSE = "age_consent_form_close";
    static constexpr std::string_view AGE_CONSENT_FORM_CONTINUE = "age_consent_form_continue";
    static constexpr std::string_view PG_LOCK_FORM_TURN_ON = "pg_lock_form_turn_on";
    // Distinct from `PLAY`, so a press in the form is not counted as one on the main control.
    static constexpr std::string_view PG_LOCK_FORM_PLAY = "pg_lock_form_play";
    static constexpr std::string_view PG_LOCK_FORM_CLOSE = "pg_lock_form_close";
    static constexpr std::string_view PG_LOCK_FORM_INFO_LINK = "pg_lock_form_info_link";
    static constexpr std::string_view SETUP_PIN_FORM_ACTIVATE_AND_PLAY = "setup_pin_form_activate_and_play";
    static constexpr std::string_view SETUP_PIN_FORM_ACTIVATE_AND_LOCK = "setup_pin_form_activate_and_lock";
    static constexpr std::string_view SETUP_PIN_FORM_CLOSE = "setup_pin_form_close";
    static constexpr std::string_view ENTER_PIN_FORM_CLOSE = "enter_pin_form_close";
    static constexpr std::string_view ENTER_PIN_FORM_PLAY = "enter_pin_form_play";
    static constexpr std::string_view ENTER_PIN_FORM_UNLOCK = "enter_pin_form_unlock";
    static constexpr std::string_view FORGOTTEN_PIN = "forgotten_pin";
    /// Followed by the digit. `PIN_PAD_BACKSPACE` begins with it too.
    static constexpr std::string_view PIN_PAD_ = "pin_pad_";
    // Test for this whole id before reading what follows `PIN_PAD_` as a digit: "pin_pad_7" leaves
    // "7", but this one leaves "backspace".
    static constexpr std::string_view PIN_PAD_BACKSPACE = "pin_pad_backspace";
};

} // namespace player
