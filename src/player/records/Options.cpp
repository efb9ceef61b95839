/*
 * Turns the host's loosely typed play options into typed fields. The constructor starts from the
 * member defaults and hands the source to `parse`; `doParse` then pairs source keys with
 * converters, and `fields` ties the same names to the members. A new option needs an entry in both
 * lists.
 */
#include "player/records/Options.h"

namespace player {

using core::Utils;
using runtime::FieldTable;
using runtime::Value;

namespace {

// Null and absent pass through unconverted, so that `autoPlay` can stay unset; a plain
// `Utils::toBoolean` would leave no third state.
Value toOptionalBoolean(const Value& value)
{
    return value.isNullOrAbsent() ? value : Utils::toBoolean(value);
}

double toLeadingReal(const Value& value)
{
    return runtime::parseLeadingReal(value.toText());
}

// The result is a double because `startingQuality` uses NaN, which an integer type can't hold.
double toLeadingInteger(const Value& value)
{
    return runtime::parseLeadingInteger(value.toText());
}

} // namespace

Options::Options(const Value& source)
{
    parse(source);
}

void Options::doParse(const Value& source)
{
    read(source,
        {
            {"autoPlay", toOptionalBoolean},
            {"overrideHoldingImage"},
            {"startTime", toLeadingReal},
            {"timeAdjustment", toLeadingReal},
            {"startingQuality", toLeadingInteger},
            {"sessionID"},
            {"promptGuidanceWhenAutoplay", Utils::toBoolean},
            {"loop", Utils::toBoolean},
            {"unreliableTimecodes", Utils::toBoolean},
            {"noTracking", Utils::toBoolean},
        });
}

const FieldTable& Options::fields() const
{
    static const FieldTable table{
        {"autoPlay", &Options::autoPlay},
        {"overrideHoldingImage", &Options::overrideHoldingImage},
        {"startTime", &Options::startTime},
        {"timeAdjustment", &Options::timeAdjustment},
        {"startingQuality", &Options::startingQuality},
        {"sessionID", &Options::sessionID},
        {"promptGuidanceWhenAutoplay", &Options::promptGuidanceWhenAutoplay},
        {"loop", &Options::loop},
        {"unreliableTimecodes", &Options::unreliableTimecodes},
        {"noTracking", &Options::noTracking},
    };
    return table;
}

} // namespace player
