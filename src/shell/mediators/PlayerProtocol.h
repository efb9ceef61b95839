#pragma once

#include "runtime/base/Value.h"

namespace shell {

/// The names of the shell's calls to the player.
struct PlayerCalls {
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view PLAY = "play";
    static constexpr std::string_view LOAD_PLUGIN = "loadPlugin";
    static constexpr std::string_view UNLOAD_PLUGIN = "unloadPlugin";
    static constexpr std::string_view SET_PLAYLIST_OPTIONS = "setPlaylistOptions";
    static constexpr std::string_view SET_UI_OPTIONS = "setUIOptions";
    static constexpr std::string_view STOP = "stop";
    static constexpr std::string_view AUTOPLAY = "autoplay";
    static constexpr std::string_view UPDATE_GUIDANCE = "updateGuidance";
    static constexpr std::string_view SET_PLAYLIST_OBJECT = "setPlaylistObject";
    static constexpr std::string_view SET_DATA = "setData";
    static constexpr std::string_view VOLUME = "volume";
    static constexpr std::string_view SET_UI_INFO = "setUIinfo";
};

/// The names of the player's events that the shell hears.
struct PlayerEvents {
    static constexpr std::string_view PLAYLIST_LOADED = "playlistLoaded";
    static constexpr std::string_view INITIALISED = "initialised";
    static constexpr std::string_view PLAYING = "playing";
    static constexpr std::string_view PAUSED = "pause";
    static constexpr std::string_view WAITING = "waiting";
    static constexpr std::string_view TIMEUPDATE = "timeupdate";
    static constexpr std::string_view LOADED_METADATA = "loadedmetadata";
    /// Raised by the menu bar, not by the player.
    static constexpr std::string_view CAST = "ChromecastAndroidPlugin.CAST";
    static constexpr std::string_view PLAYLIST_ENDED = "playlistEnded";
    static constexpr std::string_view SEEKING = "seeking";
    static constexpr std::string_view UI_ACTIVE = "uiactive";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view MEDIA_ITEM_CHANGED = "mediaItemChanged";
    static constexpr std::string_view UI_INFO = "uiinfo";
};

/// What the shell makes of a playlist. One without a first item is untitled video that is not live.
struct PlaylistSummary {
    /// From the "playlist" of a "playlistLoaded" event.
    static PlaylistSummary of(const runtime::Value& playlist);

    std::string title;
    bool isAudio = false;
    bool isLive = false;
};

/// Whether the payload of an "error" event tells of one that ends playback.
inline bool isCriticalError(const runtime::Value& error)
{
    return error["severity"] == "critical";
}

} // namespace shell
