/*
 * Holds the report names and the brace markers through which values get into the pixel templates.
 * The dynamic markers are filled by StatsUtils, which searches a template for the whole marker,
 * braces included, and puts a value from the statistics record in its place. The text here must
 * therefore match the template character for character, because a search that finds nothing leaves
 * the template as it was. Two constants may share one marker or take the same value, so look at
 * the filling code before changing one.
 */
#pragma once

#include <string_view>

namespace playback {

/// The names of the reports.
struct StatsPageTypes {
    static constexpr std::string_view GRELL_FULLSCREEN = "Fullscreen";
    static constexpr std::string_view GRELL_LOAD = "Load";
    static constexpr std::string_view GRELL_MEDIA_COMPLETE = "End";
    static constexpr std::string_view GRELL_PLAY = "Play";
    static constexpr std::string_view GRELL_PLAYLIST_COMPLETE = "Finished";
    static constexpr std::string_view GRELL_STARTED = "Started";

    static constexpr std::string_view PAGETYPE_COMPLETE = "emSt_End";
    static constexpr std::string_view PAGETYPE_FAIL = "R_DORVAK_P_Fatal";
    static constexpr std::string_view PAGETYPE_LEGACY_FAIL = "R_DORVAK_P_Fail";
    static constexpr std::string_view PAGETYPE_OPEN = "R_DORVAK_C_Open";
    static constexpr std::string_view PAGETYPE_PAUSED = "R_DORVAK_A_Pause";
    static constexpr std::string_view PAGETYPE_PLAY = "emSt_Play";
    static constexpr std::string_view PAGETYPE_PLAYING = "R_DORVAK_A_Playing";
    static constexpr std::string_view PAGETYPE_RESUME = "R_DORVAK_A_Resume";
    static constexpr std::string_view PAGETYPE_SEEK = "R_DORVAK_A_Scrub";
};

/// The markers that a template may hold. One that nothing fills stays in the text.
struct StatsExtendedFields {
    static constexpr std::string_view ASSET_DURATION = "{xtd}";
    // The base templates carry this in their item field, while the news template has {uniqueId}
    // there. The dynamic fill does not touch it.
    static constexpr std::string_view ASSET_IDENTIFIER = "{i}";
    static constexpr std::string_view AUDIENCE_TYPE = "{a}";
    static constexpr std::string_view AVAILABLE_BANDWIDTH = "{xab}";
    static constexpr std::string_view BITRATE = "{xb}";
    static constexpr std::string_view BYTES_DELTA = "{xbd}";
    // Has the same text as ERROR_CATEGORY, so whichever is filled first takes the marker.
    static constexpr std::string_view CLIENT_ERROR_CODE = "{xec}";
    static constexpr std::string_view CLIENT_TYPE = "{xct}";
    // The closing brace keeps this apart from {xc}: a search for "{xc}" cannot match inside
    // "{xcc}".
    static constexpr std::string_view CONNECTION_COUNT = "{xcc}";
    static constexpr std::string_view CONNECTION_KIND = "{xc}";
    static constexpr std::string_view CONNECTION_STATUS = "{xcs}";
    // The dynamic fill writes a constant "0" here; the stream position goes into SEEK_FROM_TIME
    // instead.
    static constexpr std::string_view CURRENT__PLAYBACK_POSITION = "{xtc}";
    static constexpr std::string_view DEVICE_TYPE = "{xpt}";
    static constexpr std::string_view DROPPED_FRAMES = "{xdf}";
    static constexpr std::string_view EDITION = "{edition}";
    static constexpr std::string_view EMBED_REFERRER = "{r}";
    static constexpr std::string_view EMBED_URL = "{u}";
    static constexpr std::string_view DORVAK_VERSION = "{xv1}";
    static constexpr std::string_view ENCODING_TYPE = "{xfo}";
    static constexpr std::string_view EPISODE_TYPE = "{xvt}";
    static constexpr std::string_view ERROR_CATEGORY = "{xec}";
    static constexpr std::string_view ERROR_CODE = "{xen}";
    // Filled with a "DORVAK-" prefix, so it is never written as the "0" that stands for an empty
    // value.
    static constexpr std::string_view ERROR_STRING = "{xe}";
    static constexpr std::string_view ERROR_TYPE = "{xet}";
    static constexpr std::string_view EVENT_IDENTIFIER = "{x0e}";
    static constexpr std::string_view EVENT_TYPE = "{eventType}";
    // Must be replaced before the dynamic markers are filled, since the markers inside the
    // parameter list are not in the text until then. The list has to go in unencoded, or its
    // separators and braces would be escaped and its markers no longer found.
    static constexpr std::string_view EXTENDED_TEMPLATE = "{extendedTemplate}";
    static constexpr std::string_view FINAL_SCREEN_STATE = "{xz1}";
    static constexpr std::string_view FINAL_SUBTITLE_STATE = "{xs1}";
    static constexpr std::string_view GRELL_PAGE_TYPE = "{pageType}";
    static constexpr std::string_view GRELL_PARENT_SECTION = "{parentSection}";
    static constexpr std::string_view GRELL_REFERER = "{referer}";
    static constexpr std::string_view INITIAL_SCREEN_STATE = "{xz0}";
    static constexpr std::string_view INITIAL_SUBTITLE_STATE = "{xs0}";
    static constexpr std::string_view LIVE_BROADCAST = "{xl}";
    static constexpr std::string_view LIVE_REWIND_AVAILABLE = "{xlr}";
    // Like the other two time markers, {xtlp} and {xtmr}, this is written as "null" when the time
    // is zero or not a number.
    static constexpr std::string_view MEDIA_CONNECTION_TIME = "{xtmc}";
    static constexpr std::string_view MEDIA_TYPE = "{xmt}";
    // The base templates write x0m=0.28 as plain text and do not hold this marker.
    static constexpr std::string_view MODEL_VERSION_NUMBER = "{x0m}";
    static constexpr std::string_view OFFSET_TIME = "{xto}";
    static constexpr std::string_view OPERATING_SYSTEM = "{xo}";
    static constexpr std::string_view PAGE_COUNTER_NAME = "{xcn}";
    static constexpr std::string_view PAGE_TYPE = "{t}";
    static constexpr std::string_view PAGE_URL = "{pageUrl}";
    // The base templates have a literal 0 in this position; the news template uses
    // {parentSection}.
    static constexpr std::string_view PARENT_SECTION = "{p}";
    static constexpr std::string_view PLAYER_LOAD_TIME = "{xtlp}";
    static constexpr std::string_view PLAYLIST_SESSION_IDENTIFIER = "{x0s}";
    static constexpr std::string_view PROGRAMME_MASTERBRAND = "{xpm}";
    static constexpr std::string_view QUERY_STRING = "{queryString}";
    static constexpr std::string_view RANDOM_NUMBER = "{randomNumber}";
    static constexpr std::string_view SEEK_FROM_TIME = "{xtf}";
    static constexpr std::string_view SIMULCAST_EPISODE_PID = "{xsep}";
    static constexpr std::string_view SIMULCAST_VERSION_PID = "{xsvp}";
    static constexpr std::string_view SITE_ID = "{siteId}";
    // Takes the same site ID as {siteId}. The two differ only in the templates that carry them.
    static constexpr std::string_view SITE_IDENTIFIER = "{s}";
    static constexpr std::string_view STREAMING_TECHNOLOGY = "{xst}";
    static constexpr std::string_view TIME_STAMP = "{xtmr}";
    static constexpr std::string_view TIME_WATCHING_PLAYLIST = "{xtp}";
    // The news playing template writes xbc=0 itself, so there the count of buffering events does
    // not appear.
    static constexpr std::string_view TOTAL_BUFFERING_EVENTS = "{xbc}";
    static constexpr std::string_view TOTAL_BUFFERING_TIME = "{xba}";
    static constexpr std::string_view TOTAL_BYTES = "{xby}";
    static constexpr std::string_view UNIQUE_ID = "{uniqueId}";
    // For live items this carries the elapsed playlist time, for others the seconds counted
    // without repeats.
    static constexpr std::string_view UNIQUE_SECONDS_WATCHED = "{xta}";
    static constexpr std::string_view VERSION_PID = "{xvp}";
};

} // namespace playback
