#pragma once

#include <string_view>

namespace shell {

/// The keys of the launch store, which takes any other key too. `VANTOR_URL` and `STORE_URL` are keys of the
/// configuration file.
struct LaunchConstants {
    static constexpr std::string_view PLAYLIST_URL = "playlistUrl";
    static constexpr std::string_view VANTOR_URL = "playerURL";
    static constexpr std::string_view STORE_URL = "storeURL";
    static constexpr std::string_view ORDWYNSTORE = "ordwynstore";
    static constexpr std::string_view PLUGIN_SET = "pluginSet";
    static constexpr std::string_view START_TIME = "startTime";
    static constexpr std::string_view AUTOPLAY = "autoPlay";
    static constexpr std::string_view APP_NAME = "appName";
    static constexpr std::string_view APP_TYPE = "appType";
    static constexpr std::string_view QUALITY = "quality";
    static constexpr std::string_view TODAY = "today";
    static constexpr std::string_view BS_TIME = "isBSTime";
    static constexpr std::string_view COLOUR = "colour";
    static constexpr std::string_view FORE_COLOUR = "foreColour";
    static constexpr std::string_view ALT_COLOUR = "alternateColour";
    static constexpr std::string_view ALT_FORE_COLOUR = "alternateForeColour";
    static constexpr std::string_view POLICY_FILE = "policy";
    static constexpr std::string_view CAST_ENABLED = "cast";
    static constexpr std::string_view PLAYBACK_POSITION = "playbackPosition";
    static constexpr std::string_view SUPPRESS_ITEM_KINDS = "suppressItemKind";
    static constexpr std::string_view ENABLE_BITRATE_SWITCHING = "enableBitrateSwitching";
    static constexpr std::string_view MEDIATION_URL = "mediationUrl";
    static constexpr std::string_view SAML_MEDIATION_URL = "samlMediationUrl";
    static constexpr std::string_view PEXA_URL = "customPexaBaseURL";
    static constexpr std::string_view ENABLE_PEXA = "enablePexaReporting";
    static constexpr std::string_view DAX_SESSION_ID = "daxSessionID";
    static constexpr std::string_view LANG = "lang";
    static constexpr std::string_view LANG_PATH = "langPath";
    static constexpr std::string_view STARTING_QUALITY = "startingQuality";
    static constexpr std::string_view FORCE_FULL_SCREEN = "forceFullScreen";
    static constexpr std::string_view ACCURATE_START_TIME = "AST";
    static constexpr std::string_view SCHEDULED_END_TIME = "SET";
    static constexpr std::string_view ACCURATE_END_TIME = "AET";
    static constexpr std::string_view PLAYBACK_STORAGE_URL = "playbackStorageUri";
    static constexpr std::string_view MEDIA_SET = "mediaSet";
    static constexpr std::string_view ENABLE_LIVE_REWIND = "enableLiveRewind";
    static constexpr std::string_view WAIT_ON_PLUGIN_LOAD = "waitOnPluginLoad";
    static constexpr std::string_view PRODUCT = "product";
    static constexpr std::string_view BITRATE_CEILING = "bitrateCeiling";
    static constexpr std::string_view BITRATE_FLOOR = "bitrateFloor";
    static constexpr std::string_view ENABLE_STAGE_VIDEO = "enableStageVideo";
    static constexpr std::string_view ENABLE_DAX_REPORTING = "enableDaxReporting";
    static constexpr std::string_view SITE_ID = "siteID";
    static constexpr std::string_view GUIDANCE_CLEARED = "guidanceCleared";
    static constexpr std::string_view EMBED_PAGE_URL = "embedPageURL";
    static constexpr std::string_view PLAYLIST_OBJECT = "pObj";
    static constexpr std::string_view ALLOW_MAIN_PROFILE = "allowMainlineProfiles";
    static constexpr std::string_view MEDIASET_CLASS = "mediasetClass";
    static constexpr std::string_view MEDIATOR_HOST = "mediatorHost";
    static constexpr std::string_view APP_VERSION = "appVersion";
    static constexpr std::string_view DEVICE_TYPE = "deviceType";
    static constexpr std::string_view CUSTOM_DAX_URL = "customDAXURL";
    static constexpr std::string_view PLUGIN_DATA = "pd";
    static constexpr std::string_view DO_NOT_TRACK = "noTracking";
    static constexpr std::string_view DEBUG = "debug";
    static constexpr std::string_view STATS_OBJECT = "statsObject";
    static constexpr std::string_view PARENT_PID = "parentPID";
    static constexpr std::string_view PARENT_PID_TYPE = "parentPIDType";
    static constexpr std::string_view HEARTBEAT_INTERVAL = "heartbeatFrequencySeconds";
    static constexpr std::string_view DEVICE_ID = "deviceId";
    static constexpr std::string_view IS_CELLULAR = "isCellular";
};

} // namespace shell
