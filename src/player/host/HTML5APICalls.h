#pragma once

#include <string_view>

namespace player {

/// The names of the calls that a host makes.
struct HTML5APICalls {
    static constexpr std::string_view CURRENT_TIME = "currentTime";
    static constexpr std::string_view DESTROY = "destroy";
    static constexpr std::string_view GUIDANCE_CLOSED = "guidanceClosed";
    static constexpr std::string_view LOAD_PLUGIN = "loadPlugin";
    static constexpr std::string_view MUTED = "muted";
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view PAUSE_AT = "pauseAt";
    static constexpr std::string_view PLAY = "play";
    static constexpr std::string_view SET_DATA = "setData";
    static constexpr std::string_view SET_PLAY_OPTIONS = "setPlaylistOptions";
    static constexpr std::string_view SET_POSTER_IMAGE = "setPoster";
    static constexpr std::string_view SET_UI_OPTIONS = "setUIOptions";
    static constexpr std::string_view STOP = "stop";
    static constexpr std::string_view UNLOAD_PLUGIN = "unloadPlugin";
    static constexpr std::string_view UPDATE_GUIDANCE = "updateGuidance";
    static constexpr std::string_view VERIFIED = "verified";
    static constexpr std::string_view VOLUME = "volume";
    static constexpr std::string_view WEBCAST_DATA = "webcastData";
    static constexpr std::string_view CC_INFO = "ccInfo";
    static constexpr std::string_view SET_PLAYLIST_OBJECT = "setPlaylistObject";
    static constexpr std::string_view SHOW_ERROR = "showError";
    static constexpr std::string_view CONVIVA_ORDWYN_STORE = "vantorData";
    static constexpr std::string_view CAST_ITEM = "castItem";
    static constexpr std::string_view SET_UI_INFO = "setUIinfo";
};

} // namespace player
