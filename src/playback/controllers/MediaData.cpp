/*
 * Gives the record's fields their text names, so that a reader can reach a data member or an
 * accessor by name.
 */
#include "playback/controllers/MediaData.h"

namespace playback {

const runtime::FieldTable& MediaData::fields() const
{
    // One table serves all records, as it holds member pointers and not values. The raw entries
    // name virtual functions, so a derived record's overrides are used, and a write to
    // rawCurrentTime goes through its setter.
    static const runtime::FieldTable table{
        {"bytesLoaded", &MediaData::bytesLoaded},
        {"bytesTotal", &MediaData::bytesTotal},
        {"currentDuration", &MediaData::currentDuration},
        {"currentProgressInterval", &MediaData::currentProgressInterval},
        {"currentSystemDate", &MediaData::currentSystemDate},
        {"currentTime", &MediaData::currentTime},
        {"currentTimeCode", &MediaData::currentTimeCode},
        {"currentTimeCodeInSeconds", &MediaData::currentTimeCodeInSeconds},
        {"dvrWindowDuration", &MediaData::dvrWindowDuration},
        {"isBuffering", &MediaData::isBuffering},
        {"isPaused", &MediaData::isPaused},
        {"isSeeking", &MediaData::isSeeking},
        {"isSnappedToLive", &MediaData::isSnappedToLive},
        {"isLive", &MediaData::isLive},
        {"rawAdjust", &MediaData::rawAdjust},
        {"rawCurrentDuration", &MediaData::rawCurrentDuration},
        {"rawCurrentTime", &MediaData::rawCurrentTime, &MediaData::setRawCurrentTime},
    };
    return table;
}

} // namespace playback
