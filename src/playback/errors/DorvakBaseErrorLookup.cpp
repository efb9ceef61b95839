/*
 * Answers an error code with its severity, its responsibility and a description. The facts stand
 * in one constant table, a row for each code, and the first lookup turns that table into a map,
 * which later lookups share and nothing changes again. A code without a row gets the record for
 * UNKNOWN_WARNING_CODE, so callers need no check of their own. Nothing has to be set up before the
 * first call.
 */
#include "playback/errors/DorvakBaseErrorLookup.h"

#include <map>

namespace playback {

namespace {

// One row of the table. Rows are filled by position, and the last three fields have the same type,
// so two columns that change places still compile and just give wrong records. The texts are
// views, which lets the table be a compile-time constant; the literals behind them live as long as
// the program. Text built at run time would need an owner elsewhere.
struct Entry {
    // The key of the map, so it has to differ from row to row. No range is checked: a number
    // counts as known just when a row has it.
    std::int32_t code;
    // Set row by row, since it doesn't follow from the number: 1000 is CRITICAL, 1010 is ERROR and
    // 1027 is WARNING. Code that wants to know how bad an error is must read this field and not
    // the thousands digit.
    std::string_view severity;
    // Empty in the row for 999 and set in the others, so code that groups records by it must
    // expect an empty text.
    std::string_view responsibility;
    // Goes into the record as it stands; the "{NUM}" in the text for 3026 is still there when a
    // caller gets it. Long texts are split into literals that the language joins with nothing in
    // between, so the space before a closing quote matters: "(based on GeoIP " and "check)" make
    // "(based on GeoIP check)".
    std::string_view description;
};

// The numbers have gaps, such as 1025, 2007, 4006, 4009 and 4039, and a lookup of one of those
// ends at the fallback. Ascending order helps the reader alone, as the map sorts by itself. The
// row for UNKNOWN_WARNING_CODE must stay, because unknown codes are answered from it. Rows that
// look alike are still distinct: the texts of 3003 and 4025 both name
// NetStream.Play.StreamNotFound, but the first puts it down to STREAM and the second to
// MEDIA_FRAMEWORK.
constexpr Entry ENTRIES[] = {
    {999, Severity::WARNING, "", "Unknown Warning"},
    {1000, Severity::CRITICAL, Responsibility::PLAYLIST, "This content doesn't seem to be working"},
    {1001, Severity::CRITICAL, Responsibility::PLAYLIST, "Attempting to load playlist on non-Ordwyn domain"},
    {1002, Severity::CRITICAL, Responsibility::PLAYLIST, "Error loading playlist"},
    {1003, Severity::CRITICAL, Responsibility::PLAYLIST, "The playlist contains no playable items"},
    {1004, Severity::CRITICAL, Responsibility::PLAYLIST, "This programme is not available to play yet"},
    {1005, Severity::CRITICAL, Responsibility::PLAYLIST, "This programme is no longer available"},
    {1006, Severity::CRITICAL, Responsibility::PLAYLIST, "Not available in your area"},
    {1007, Severity::CRITICAL, Responsibility::PLAYLIST, "This live stream has stopped broadcasting"},
    {1008, Severity::CRITICAL, Responsibility::PLAYLIST, "This simulcast is unavailable at this time"},
    {1009, Severity::CRITICAL, Responsibility::PLAYLIST,
        "Unable to playout a non-mediated playlist as there is no Media in the Item"},
    {1010, Severity::ERROR, Responsibility::PICKWELL_TOBRIN, "The mediated content is invalid (Tobrin)"},
    {1011, Severity::ERROR, Responsibility::PICKWELL_TOBRIN, "Invalid mediated data request (Tobrin)"},
    {1012, Severity::ERROR, Responsibility::PICKWELL_TOBRIN,
        "Mediated content insufficient bandwidth detected (Tobrin)"},
    {1013, Severity::ERROR, Responsibility::PICKWELL_TOBRIN, "This content is not available (Tobrin)"},
    {1014, Severity::ERROR, Responsibility::PICKWELL_TOBRIN, "This content is not available in your area (Tobrin)"},
    {1015, Severity::ERROR, Responsibility::PICKWELL_TOBRIN,
        "This content is not available outside of the United Kingdom (Tobrin)"},
    {1016, Severity::ERROR, Responsibility::PICKWELL,
        "This mediated content doesn't seem to be working (default error)"},
    {1017, Severity::ERROR, Responsibility::PICKWELL,
        "The request URL was invalid, e.g. media parameter missing, or malformed URL syntax"},
    {1018, Severity::ERROR, Responsibility::PICKWELL, "The request contains no or invalid authentication credentials"},
    {1019, Severity::ERROR, Responsibility::PICKWELL,
        "The resource is not available in the geographic location from which the request originates (based on GeoIP "
        "check)"},
    {1020, Severity::ERROR, Responsibility::PICKWELL,
        "Request denied, e.g., used if a request was sent to a resource only available via a Media Distribution HTTPS "
        "gateway"},
    {1021, Severity::ERROR, Responsibility::PICKWELL,
        "The requested PID is either unknown, not available yet, or already expired"},
    {1022, Severity::ERROR, Responsibility::PICKWELL,
        "The requested PID exist, but the requested selection is not available"},
    {1023, Severity::ERROR, Responsibility::PICKWELL,
        "Pickwell is not able to answer the request, because of a mandatory back-end service not being available"},
    {1024, Severity::CRITICAL, Responsibility::PICKWELL, "No further playback is possible following a mediation error"},
    {1026, Severity::ERROR, Responsibility::PICKWELL, "The Pickwell request failed"},
    {1027, Severity::WARNING, Responsibility::CLIENT, "The mediation service was used incorrectly"},
    {1028, Severity::ERROR, Responsibility::PICKWELL, "The mediation service could not parse the mediation response"},
    {1029, Severity::WARNING, Responsibility::CLIENT, "The mediation service could not parse the reAuth response"},
    {1030, Severity::WARNING, Responsibility::CLIENT, "The reAuth request failed"},
    {1031, Severity::ERROR, Responsibility::APPLICATION,
        "The media playback component could not be created because there was no valid media"},
    {1032, Severity::CRITICAL, Responsibility::APPLICATION,
        "No further playback is possible as there is no valid media"},
    {1033, Severity::ERROR, Responsibility::CLIENT,
        "The mediation request could not be made because the mediation url was malformed"},
    {1034, Severity::CRITICAL, Responsibility::PLAYLIST, "No playlist URL has been set"},
    {1035, Severity::CRITICAL, Responsibility::PLAYLIST, "Invalid playlist URL"},
    {2001, Severity::WARNING, Responsibility::CLIENT,
        "Requested API method is not available until a playlist has successfully loaded"},
    {2002, Severity::WARNING, Responsibility::CLIENT,
        "Requested API method is not available until a the media has started playout"},
    {2003, Severity::WARNING, Responsibility::CLIENT, "Requested API method is not available on a live stream"},
    {2004, Severity::ERROR, Responsibility::NETWORK,
        "The bandwidth monitor has determined the client does not have sufficient bandwidth to play the lowest bitrate "
        "stream available (RTMP playback only)"},
    {2005, Severity::WARNING, Responsibility::CLIENT, "Clients internet connection has been lost"},
    {2006, Severity::WARNING, Responsibility::CLIENT,
        "StageVideo is not correctly configured. The wmode param is not set to 'direct'"},
    {2008, Severity::WARNING, Responsibility::CLIENT, "API method snapToLive is not available on a live or VOD stream"},
    {2009, Severity::WARNING, Responsibility::CLIENT, "API method pause is not available on a live stream"},
    {2010, Severity::WARNING, Responsibility::CLIENT, "API method resume is not available on a live stream"},
    {2011, Severity::WARNING, Responsibility::CLIENT, "API method seekTo is not available on a live stream"},
    {2012, Severity::WARNING, Responsibility::CLIENT, "A time was not passed to the seekTo method"},
    {3001, Severity::ERROR, Responsibility::STREAM,
        "A non-detailed netstream failure has occurred (NetStream.Failed). Such as the subscriber trying to use the "
        "seek command to move to a particular location in the recorded stream, but with invalid parameters"},
    {3002, Severity::ERROR, Responsibility::STREAM,
        "A netstream error has occurred in playback (NetStream.Play.Failed). The subscriber may not have read access"},
    {3003, Severity::ERROR, Responsibility::STREAM,
        "The Netstream passed to the play() method can't be found (NetStream.Play.StreamNotFound)"},
    {3004, Severity::WARNING, Responsibility::APPLICATION, "A netstream seek has failed. (NetStream.Seek.Failed)"},
    {3005, Severity::ERROR, Responsibility::STREAM, "The netconnection packet encoded in an unidentified format"},
    {3006, Severity::ERROR, Responsibility::APPLICATION,
        "The NetConnection.call method was not able to invoke the server-side method or command "
        "(NetConnection.Call.Failed)"},
    {3007, Severity::ERROR, Responsibility::STREAM,
        "An Action Message Format (AMF) operation is prevented for security reasons (NetConnection.Call.Prohibited)"},
    {3008, Severity::ERROR, Responsibility::APPLICATION,
        "The net connection attempt failed (NetConnection.Connect.Failed)"},
    {3009, Severity::ERROR, Responsibility::APPLICATION,
        "The connection attempt did not have permission to access the application (NetConnection.Connect.Rejected)"},
    {3010, Severity::ERROR, Responsibility::APPLICATION,
        "The application name specified during connect is invalid (NetConnection.Connect.InvalidApp)"},
    {3011, Severity::ERROR, Responsibility::APPLICATION, "The netstream connection was closed unexpectedly"},
    {3012, Severity::WARNING, Responsibility::CLIENT,
        "User has tried to seek or play past the end of the video data that has downloaded thus far (progressive "
        "content only)"},
    {3013, Severity::WARNING, Responsibility::CLIENT, "Meta Data not received from net stream"},
    {3014, Severity::ERROR, Responsibility::APPLICATION, "FC subscribe exceeded the subscriber threshold limit"},
    {3015, Severity::ERROR, Responsibility::APPLICATION, "A Netstream asynchronous error occured"},
    {3016, Severity::WARNING, Responsibility::CLIENT, "Requested volume value is out of range"},
    {3017, Severity::ERROR, Responsibility::APPLICATION, "The netstream connection timed out"},
    {3024, Severity::CRITICAL, Responsibility::APPLICATION, "All net connections failed"},
    {3025, Severity::CRITICAL, Responsibility::NETWORK, "It appears your network is not available at this time"},
    {3026, Severity::WARNING, Responsibility::NETWORK,
        "An IOError has occured while trying to log stats after {NUM} successful calls"},
    {3050, Severity::CRITICAL, Responsibility::APPLICATION, "Progressive Audio Playback Failed"},
    {4001, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "An error occurred pausing the video"},
    {4002, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "An error occurred resuming the video"},
    {4003, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "An error occurred seeking to the given offset"},
    {4004, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "An error occurred while seeking to the live point of a dvr stream"},
    {4005, Severity::WARNING, Responsibility::MEDIA_FRAMEWORK,
        "A live rewind stream is playing outside the dvr window"},
    {4007, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "A timeout occurred while waiting for playback"},
    {4008, Severity::CRITICAL, Responsibility::MEDIA_FRAMEWORK,
        "Liverewind requires timecode in the first progress event"},
    {4010, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "A MediaElement failed to load due to an I/O error"},
    {4011, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "A MediaElement failed to load due to a security error"},
    {4012, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "A MediaElement encountered an asynchronous error"},
    {4013, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "A MediaElement encountered an argument error"},
    {4014, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The NetLoader was unable to load a resource because of an unknown or invalid URL scheme"},
    {4015, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "A HTTP GET request failed due to a client error (i.e. returns a 4xx status code)"},
    {4016, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "The loading of a MediaElement failed"},
    {4017, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "A plugin failed to load due to a version mismatch"},
    {4018, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "A plugin failed to load due to the PluginInfo not being exposed on the root Sprite of the plugin"},
    {4019, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "An audio file failed to play (e.g. due to no sound channels or no sound card being available)"},
    {4020, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The NetConnection.Connect.Rejected status code was received"},
    {4021, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The NetConnection.Connect.InvalidApp status code was received"},
    {4022, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The NetConnection.Connect.Failed status code was received"},
    {4023, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "The NetConnection could not connect due to a timeout"},
    {4024, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "The NetStream could not be played"},
    {4025, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The NetStream.Play.StreamNotFound status code was received"},
    {4026, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The NetStream.Play.FileStructureInvalid status code was received"},
    {4027, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The NetStream.Play.NoSupportedTrackFound status code was received"},
    {4028, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "The DRM system update failed"},
    {4029, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The DVRCast NetConnection could not connect because the attempt to subscribe to the DVRCast stream failed"},
    {4030, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "The DVRCast NetConnection could not connect because the DVRCast application was offline"},
    {4031, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "Information about the DVRCast stream could not be retrieved"},
    {4032, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "The manifest file contained errors"},
    {4033, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "An unspecified media framework error occurred"},
    {4034, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK, "An error occurred stopping the video"},
    {4035, Severity::WARNING, Responsibility::MEDIA_FRAMEWORK,
        "There was an error setting the preferred starting bitrate index"},
    {4036, Severity::WARNING, Responsibility::MEDIA_FRAMEWORK, "There was an error setting the bitrate ceiling index"},
    {4037, Severity::WARNING, Responsibility::MEDIA_FRAMEWORK,
        "An HDS fragment took longer to download than it would to play out"},
    {4038, Severity::CRITICAL, Responsibility::MEDIA_FRAMEWORK,
        "HDS fragments consistently took longer to download than would play out"},
    {4040, Severity::ERROR, Responsibility::MEDIA_FRAMEWORK,
        "HDS Stream has failed, playing remaining buffer before critical error"},
    {5500, Severity::ERROR, Responsibility::APPLICATION, "Analytics plugin failed to load"},
};

// Walks the table once and gives each code a record of its own, so that a lookup is a search in a
// sorted tree instead of a walk through the rows. It is called from the static in getErrorByCode
// alone, so the whole cost falls on the first lookup.
std::map<std::int32_t, QuelmError> buildRecords()
{
    std::map<std::int32_t, QuelmError> records;
    for (const auto& entry : ENTRIES) {
        // The first row with a code creates a new record here, and the lines below fill it. A
        // second row with the same code would find that record and replace all four fields, so the
        // later row would win without any error: two rows for 3001 would leave one record, with
        // the text of the second.
        auto& record = records[entry.code];
        // The record repeats its key, so it can tell its code after it has left the map. After a
        // fallback that is the code of the unknown warning and not the one asked for; a caller
        // that wants to report the original number must keep it.
        record.code = entry.code;
        record.severity = entry.severity;
        record.responsibility = entry.responsibility;
        record.description = entry.description;
    }
    return records;
}

} // namespace

// The reference points into the shared map, which stays unchanged until the program shuts down, so
// a caller can hold it without a copy. Two different unknown codes give the same object, and their
// records can't tell them apart.
const QuelmError& DorvakBaseErrorLookup::getErrorByCode(std::int32_t code)
{
    // Built when control first passes here, which keeps it clear of the order in which global
    // objects of different files are set up. The language makes other threads wait while one
    // builds it, and afterwards they only read. As the map is const, operator[] won't compile on
    // it, so a lookup can't add an empty record by accident.
    static const auto records = buildRecords();
    // 3017 has a row and is looked up itself; 3018 has none, so UNKNOWN_WARNING_CODE takes its
    // place, as it does for zero and negative numbers. Since contains has already settled the
    // first case, at could throw std::out_of_range only if the fallback row were missing from the
    // table.
    return records.at(records.contains(code) ? code : UNKNOWN_WARNING_CODE);
}

} // namespace playback
