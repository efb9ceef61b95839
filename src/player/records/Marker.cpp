#include "player/records/Marker.h"

namespace player {

using core::Utils;
using runtime::FieldTable;
using runtime::Value;

namespace {

double toTime(const Value& value)
{
    return value.isNull() || value == "" ? runtime::NaN : value.toNumber();
}

} // namespace

Marker::Marker(const Value& source)
{
    parse(source);
}

void Marker::doParse(const Value& source)
{
    read(source,
        {
            {"id"},
            {"type"},
            {"start", toTime},
            {"end", toTime},
            {"text"},
            {"description"},
            {"colour", Utils::toColour},
            {"available", Utils::toBoolean},
            {"spoiler", Utils::toBoolean},
        });
}

const FieldTable& Marker::fields() const
{
    static const FieldTable table{
        {"id", &Marker::id},
        {"type", &Marker::type},
        {"start", &Marker::start},
        {"end", &Marker::end},
        {"text", &Marker::text},
        {"description", &Marker::description},
        {"colour", &Marker::colour},
        {"available", &Marker::available},
        {"spoiler", &Marker::spoiler},
        {"startFired", &Marker::startFired},
        {"endFired", &Marker::endFired},
    };
    return table;
}

} // namespace player
