#pragma once

#include <string_view>

namespace player {

/// The names of the events that a host hears. A few more are named by their senders.
struct HTML5EventMappings {
    static constexpr std::string_view TIME_UPDATE = "timeupdate";
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view SEEKED = "seeked";
    static constexpr std::string_view SEEKING = "seeking";
    static constexpr std::string_view ENDED = "ended";
    static constexpr std::string_view CAN_PLAY = "canplay";
    static constexpr std::string_view CAN_PLAY_THROUGH = "canplaythrough";
    static constexpr std::string_view VOLUME_CHANGE = "volumechange";
    static constexpr std::string_view WAITING = "waiting";
    static constexpr std::string_view PLAYING = "playing";
    static constexpr std::string_view INITIALISED = "initialised";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view LOAD_START = "playlistLoading";
    static constexpr std::string_view LOADED_META_DATA = "loadedmetadata";
    static constexpr std::string_view PLAYLIST_LOADED = "playlistLoaded";
    static constexpr std::string_view PLAYLIST_ENDED = "playlistEnded";
    static constexpr std::string_view EMPTIED = "emptied";
    static constexpr std::string_view ABORT = "abort";
    static constexpr std::string_view POPOUT_REQUEST = "popoutrequest";
    static constexpr std::string_view MEDIA_ITEM_CHANGED = "mediaItemChanged";
    static constexpr std::string_view EMBED = "embed";
    static constexpr std::string_view UI_INFO = "uiinfo";
    static constexpr std::string_view UI_ACTIVE = "uiactive";
    static constexpr std::string_view USER_PLAY = "userPlay";
    static constexpr std::string_view GUIDANCE_SHOW = "guidanceshow";
    static constexpr std::string_view VERIFY = "verify";
    static constexpr std::string_view SET_PIN = "setPIN";
    static constexpr std::string_view GUIDANCE_SKIPPED = "setGuidanceSkipped";
    static constexpr std::string_view GUIDANCE_LOCKED = "guidanceLocked";
    static constexpr std::string_view INFO = "info";
    static constexpr std::string_view TOUCH_SCROLL = "touchScroll";
    static constexpr std::string_view CC_REQUEST = "ccRequest";
    static constexpr std::string_view CC_PLAY = "ccPlay";
    static constexpr std::string_view CC_PAUSE = "ccPause";
    static constexpr std::string_view CC_SEEK = "ccSeek";
    static constexpr std::string_view CC_VOLUME = "ccVolume";
    static constexpr std::string_view CC_SUBS_ON = "ccSubsOn";
    static constexpr std::string_view CC_SUBS_OFF = "ccSubsOff";
    static constexpr std::string_view CC_CANCEL = "ccCancel";
    static constexpr std::string_view CC_INTERRUPT = "ccInterrupt";
    static constexpr std::string_view MARKER_START = "markerStart";
    static constexpr std::string_view MARKER_END = "markerEnd";
};

} // namespace player
