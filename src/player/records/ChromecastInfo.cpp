#include "player/records/ChromecastInfo.h"

namespace player {

using core::Utils;
using runtime::FieldTable;
using runtime::Value;

ChromecastInfo::ChromecastInfo(const Value& source)
{
    parse(source);
}

void ChromecastInfo::doParse(const Value& source)
{
    read(source,
        {
            {"casting", Utils::toBoolean},
            {"available", Utils::toBoolean},
            {"lastStateUpdate", {}, "state"},
            {"lastCurrentTimeUpdate", {}, "currentTime"},
            {"id"},
            {"subtitlesEnabled", Utils::toBoolean},
            {"floatVolume"},
        });
}

const FieldTable& ChromecastInfo::fields() const
{
    static const FieldTable table{
        {"casting", &ChromecastInfo::casting},
        {"available", &ChromecastInfo::available},
        {"lastStateUpdate", &ChromecastInfo::lastStateUpdate},
        {"lastCurrentTimeUpdate", &ChromecastInfo::lastCurrentTimeUpdate},
        {"id", &ChromecastInfo::id},
        {"subtitlesEnabled", &ChromecastInfo::subtitlesEnabled},
        {"floatVolume", &ChromecastInfo::floatVolume},
    };
    return table;
}

} // namespace player
