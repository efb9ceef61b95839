/*
 * Fills the beacon settings from a source whose keys may be empty or go by a second name, then
 * lets "noTracking" have the last word on reporting.
 */
#include "player/records/StatsData.h"

namespace player {

using core::Utils;
using runtime::FieldTable;
using runtime::Value;

namespace {

// A falsy value, such as an empty text, gives way to the fallback. The parser holds only a view of
// it, so pass a constant that outlives the parser, not a temporary string.
Utils::Parser unlessEmpty(std::string_view fallback)
{
    return [fallback](const Value& value) { return value.truthy() ? value : fallback; };
}

} // namespace

StatsData::StatsData(const Value& source)
{
    parse(source);
}

void StatsData::doParse(const Value& source)
{
    read(source,
        {
            {"appName", unlessEmpty(APP_NAME)},
            {"appType", unlessEmpty(APP_TYPE)},
            {"appVersion"},
            {"counterName", unlessEmpty(DEFAULT_COUNTER_NAME)},
            {"daxBaseURL"},
            {"playlistURL"},
            {"daxSessionID"},
            {"daxReportingEnabled", Utils::toBoolean},
            {"daxBaseURL", {}, "customDAXURL"},
            {"daxReportingEnabled", Utils::toBoolean, "enableDaxReporting"},
        });
    // Must follow `read`, which could otherwise switch reporting back on: "daxReportingEnabled"
    // true with "noTracking" true ends as false.
    if (Utils::toBoolean(source["noTracking"]))
        daxReportingEnabled = false;
}

// The three `mediaPlayer` fields are listed here but not in `doParse`, so parsing a source leaves
// them alone.
const FieldTable& StatsData::fields() const
{
    static const FieldTable table{
        {"counterName", &StatsData::counterName},
        {"appName", &StatsData::appName},
        {"appType", &StatsData::appType},
        {"appVersion", &StatsData::appVersion},
        {"daxSessionID", &StatsData::daxSessionID},
        {"daxBaseURL", &StatsData::daxBaseURL},
        {"playlistURL", &StatsData::playlistURL},
        {"daxReportingEnabled", &StatsData::daxReportingEnabled},
        {"mediaPlayerName", &StatsData::mediaPlayerName},
        {"mediaPlayerType", &StatsData::mediaPlayerType},
        {"mediaPlayerVersion", &StatsData::mediaPlayerVersion},
    };
    return table;
}

} // namespace player
