/*
 * Holds the parameter names and values that the statistics beacons carry. DAXLogger writes the
 * field names as keys without encoding them, while counters and actions travel as values. A
 * changed text therefore changes what is sent.
 */
#pragma once

#include <string_view>

namespace shell {

/// The fields, counters and actions of the shell's page statistics.
struct StatsConstants {
    // Extra fields given to trackAction share the query with these names, so they should not reuse
    // one of them.
    static constexpr std::string_view FIELD_COUNTER_NAME = "name";
    static constexpr std::string_view FIELD_APP_NAME = "app_name";
    static constexpr std::string_view FIELD_APP_TYPE = "app_type";
    static constexpr std::string_view FIELD_APP_VERSION = "app_version";
    static constexpr std::string_view FIELD_DAX_TYPE = "ns_type";
    static constexpr std::string_view FIELD_CONTROL_ID = "control_id";
    static constexpr std::string_view FIELD_ACTION_TYPE = "action_type";
    static constexpr std::string_view FIELD_SESSION_ID = "session_id";

    static constexpr std::string_view COUNTERNAME_PLAYER = "vantorair.player.page";
    static constexpr std::string_view COUNTERNAME_SPLASH_SCREEN = "vantorair.splashscreen.page";
    static constexpr std::string_view COUNTERNAME_LOCK_SCREEN = "vantorair.lockscreen.page";

    // trackStart picks between this and the next one by its web-intent argument.
    static constexpr std::string_view ACTION_LOAD_FROM_WEB = "webintent";
    static constexpr std::string_view ACTION_LOAD_FROM_INTENT = "nativeintent";
    static constexpr std::string_view ACTION_DIRECT = "directlaunch";
    static constexpr std::string_view ACTION_DISPLAY = "display";
    static constexpr std::string_view ACTION_CLICK = "click";
    static constexpr std::string_view ACTION_LAUNCH = "launch";
    static constexpr std::string_view ACTION_DOWNLOAD = "download";
};

} // namespace shell
