/*
 * Fills two records of times from source values. `TimeData` lists its source keys one by one,
 * because they mix numbers with flags and one has another name in the source; `WebcastData` holds
 * nothing but times and runs a single converter over its own keys.
 */
#include "player/records/TimeData.h"

#include "player/context/Utils.h"

namespace player {

using runtime::FieldTable;
using runtime::Value;

TimeData::TimeData(const Value& source)
{
    parse(source);
}

void TimeData::doParse(const Value& source)
{
    // The source's "currentDuration" lands in `duration`. `livePoint` and `joinTime` are not read
    // here, so a parse leaves them as they are and other code has to set them through the members
    // or the field table.
    read(source,
        {
            {"currentTime"},
            {"duration", {}, "currentDuration"},
            {"dvrWindowDuration"},
            {"latestSeek"},
            {"earliestSeek"},
            {"streamStart"},
            {"streamEnd"},
            {"adjustment"},
            {"isLive", Utils::toBoolean},
            {"isSnappedToLive", Utils::toBoolean},
        });
}

const FieldTable& TimeData::fields() const
{
    static const FieldTable table{
        {"currentTime", &TimeData::currentTime},
        {"duration", &TimeData::duration},
        {"dvrWindowDuration", &TimeData::dvrWindowDuration},
        {"latestSeek", &TimeData::latestSeek},
        {"earliestSeek", &TimeData::earliestSeek},
        {"streamStart", &TimeData::streamStart},
        {"streamEnd", &TimeData::streamEnd},
        {"adjustment", &TimeData::adjustment},
        {"isLive", &TimeData::isLive},
        {"isSnappedToLive", &TimeData::isSnappedToLive},
        {"livePoint", &TimeData::livePoint},
        {"joinTime", &TimeData::joinTime},
    };
    return table;
}

WebcastData::WebcastData(const Value& source)
{
    parse(source);
}

// The loop takes its names from `keys()` and treats each as a time, so a field of another type
// would need its own `read` entry outside the loop.
void WebcastData::doParse(const Value& source)
{
    for (const auto& field : keys())
        read(source, {{field, Utils::toEpochTime}});
}

const FieldTable& WebcastData::fields() const
{
    static const FieldTable table{
        {"scheduledStartTime", &WebcastData::scheduledStartTime},
        {"scheduledEndTime", &WebcastData::scheduledEndTime},
        {"accurateStartTime", &WebcastData::accurateStartTime},
        {"accurateEndTime", &WebcastData::accurateEndTime},
    };
    return table;
}

} // namespace player
