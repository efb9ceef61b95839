/*
 * Holds the label and field names used in reports, as compile-time constants that need no
 * definition in a source file. No two constants here share a value, and a new one should keep to
 * that, because equal keys in one label map would overwrite each other.
 */
#pragma once

#include <string_view>

namespace analytics {

/// The keys under which the client and its delegates report.
struct ThrummLabelKeys {
    /// Shared.
    static constexpr std::string_view THRUMM_EVENT_NAME = "thrumm_event";
    // This key and the next are put into the configuration once, at construction, and not into the
    // labels of each event by the client.
    static constexpr std::string_view MEASUREMENT_LIB_NAME = "ml_name";
    static constexpr std::string_view MEASUREMENT_LIB_VERSION = "ml_version";
    static constexpr std::string_view THRUMM_TRACE = "trace";
    // Filled in for each event, by the default provider with "landscape" or "portrait".
    static constexpr std::string_view ORDWYN_UI_ORIENTATION = "ordwyn_st_or";
    // Filled in for each event, by the default provider with "1" or "0".
    static constexpr std::string_view ORDWYN_SCREENREADER_ENABLED = "ordwyn_st_sr";
    // Also read from the caller's labels: a user action sent before any counter name is set must
    // carry this key with a value that is not empty.
    static constexpr std::string_view ORDWYN_COUNTER_NAME = "name";

    /// Audience measurement.
    static constexpr std::string_view PLAYER_POPPED = "ordwyn_st_pop";
    static constexpr std::string_view PLAYER_SUBTITLED = "ordwyn_st_sub";
    static constexpr std::string_view SCORECARD_DOMAIN_SITE = "ns_site";
    static constexpr std::string_view ORDWYN_APPLICATION_NAME = "app_name";
    static constexpr std::string_view ORDWYN_APPLICATION_TYPE = "app_type";
    // The prefix of the value differs from that of the constant, so a search for one does not find
    // the other.
    static constexpr std::string_view ORDWYN_VISITOR_ID = "nuvex_visitor_id";
    static constexpr std::string_view EVENT_TRIGGERED_BY_USER = "ns_st_ui";
    static constexpr std::string_view STREAMSENSE_CUSTOM_EVENT_TYPE = "ns_st_ev";
    // Differs from RUM_USER_ACTION_TYPE, which has the value "uat". The two groups name the same
    // kind of fact separately, so a constant from one cannot stand in for its namesake in the
    // other.
    static constexpr std::string_view USER_ACTION_TYPE = "action_type";
    static constexpr std::string_view USER_ACTION_NAME = "action_name";
    static constexpr std::string_view PLAYLIST_END = "ns_st_pe";
    static constexpr std::string_view REWIND_FF_RATE = "ffrw_rate";
    static constexpr std::string_view PLAYER_NAME = "ns_st_mp";
    static constexpr std::string_view PLAYER_VERSION = "ns_st_mv";
    static constexpr std::string_view PLAYER_WINDOW_STATE = "ns_st_ws";
    static constexpr std::string_view PLAYER_VOLUME = "ns_st_vo";
    static constexpr std::string_view PLAYLIST_NAME = "ns_st_pl";
    // Easily confused with MEDIA_CLIP_NUMBER, as "ns_st_cp" and "ns_st_cn" differ only in the last
    // letter.
    static constexpr std::string_view PLAYLIST_CLIP_COUNT = "ns_st_cp";
    static constexpr std::string_view PLAYLIST_LENGTH = "ns_st_ca";
    static constexpr std::string_view MEDIA_PID = "ns_st_ci";
    // Belongs to the single media, while PLAYLIST_LENGTH has its own key, "ns_st_ca".
    static constexpr std::string_view MEDIA_LENGTH = "ns_st_cl";
    static constexpr std::string_view MEDIA_BITRATE = "ns_st_br";
    static constexpr std::string_view MEDIA_STREAM_TYPE = "ns_st_ty";
    static constexpr std::string_view MEDIA_IS_LIVE = "ns_st_li";
    static constexpr std::string_view MEDIA_EPISODE_ID = "episode_id";
    // Separate from MEDIA_CLIP_NUMBER, which has the key "ns_st_cn".
    static constexpr std::string_view MEDIA_CLIP_ID = "clip_id";
    static constexpr std::string_view MEDIA_VERSION_ID = "version_id";
    static constexpr std::string_view MEDIA_SERVICE_ID = "service_id";
    static constexpr std::string_view MEDIA_CLIP_NUMBER = "ns_st_cn";
    static constexpr std::string_view MEDIA_PART_NUMBER = "ns_st_pn";
    static constexpr std::string_view MEDIA_TOTAL_PARTS = "ns_st_tp";
    static constexpr std::string_view MEDIA_MEDIUM = "ordwyn_st_med";
    static constexpr std::string_view MEDIA_LIVE_OR_ONDEMAND = "ordwyn_st_lod";
    static constexpr std::string_view MEDIA_FORM = "ordwyn_st_mf";
    static constexpr std::string_view MEDIA_RETRIEVAL_TYPE = "ordwyn_st_ret";
    static constexpr std::string_view MEDIA_SCHEDULE_INDICATOR = "ordwyn_st_sch";
    static constexpr std::string_view MEDIA_CODEC = "ordwyn_st_co";
    static constexpr std::string_view MEDIA_CDN = "ordwyn_st_cdn";
    static constexpr std::string_view LANGUAGE = "language";

    /// Real-user monitoring.
    static constexpr std::string_view RUM_API_VERSION = "cv";
    static constexpr std::string_view RUM_CLIENT_TIMESTAMP = "ts";
    static constexpr std::string_view RUM_PRODUCT_NAME = "p";
    // One character apart from the device's key "id2", so mixing them up would still give a
    // plausible report.
    static constexpr std::string_view RUM_EVENT_ID = "id";
    static constexpr std::string_view RUM_DEVICE_ID = "id2";
    static constexpr std::string_view RUM_SESSION_ID = "sid";
    static constexpr std::string_view RUM_DISCARDED_EVENT_COUNT = "de";
    // A single letter, distinct from "len" for the media length and "line" for the error line.
    static constexpr std::string_view RUM_USER_LABEL_BLOCK = "l";
    static constexpr std::string_view RUM_EVENT_DATA_BLOCK = "data";
    static constexpr std::string_view RUM_MEDIA_CONTENT_ID = "pid";
    static constexpr std::string_view RUM_MEDIA_TYPE = "mt";
    // Runs the opposite way to MEDIA_IS_LIVE in the group above, so a value cannot be carried from
    // one to the other unchanged.
    static constexpr std::string_view RUM_MEDIA_ON_DEMAND = "od";
    static constexpr std::string_view RUM_MEDIA_RETRIEVAL_TYPE = "ret";
    static constexpr std::string_view RUM_MEDIA_LENGTH = "len";
    static constexpr std::string_view RUM_MEDIA_BITRATE = "br";
    static constexpr std::string_view RUM_MEDIA_CDN = "cdn";
    static constexpr std::string_view RUM_MEDIA_PLAYHEAD = "pos";
    static constexpr std::string_view RUM_USER_ACTION_TYPE = "uat";
    static constexpr std::string_view RUM_USER_ACTION_NAME = "uan";
    // The counter name is "cn" here but "name" among the shared keys, and "ns_st_cn" is a clip
    // number.
    static constexpr std::string_view RUM_COUNTER_NAME = "cn";
    static constexpr std::string_view RUM_ERROR_MSG = "m";
    static constexpr std::string_view RUM_ERROR_FILE = "file";
    static constexpr std::string_view RUM_ERROR_LINE = "line";
    static constexpr std::string_view RUM_EVENTS_ARRAY = "events";
};

} // namespace analytics
