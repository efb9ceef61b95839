#include "player/records/MediaInfo.h"

#include <algorithm>

namespace player {

using core::Utils;
using runtime::FieldTable;
using runtime::Value;

PlaylistItemInfo::PlaylistItemInfo(const Value& source)
{
    parse(source);
}

void PlaylistItemInfo::doParse(const Value& source)
{
    read(source,
        {
            {"kind"},
            {"isLive", Utils::toBoolean},
            {"isLiveRewind", Utils::toBoolean},
            {"captionsUrl"},
            {"canPause", Utils::toBoolean},
            {"duration"},
            {"identifier"},
            {"simulcast", Utils::toBoolean},
            {"mediatorIdentifer"},
        });
    isLive = isLive || Utils::toBoolean(source["live"]);
    isLiveRewind = isLiveRewind || Utils::toBoolean(source["liveRewind"]);
}

const FieldTable& PlaylistItemInfo::fields() const
{
    static const FieldTable table{
        {"kind", &PlaylistItemInfo::kind},
        {"isLive", &PlaylistItemInfo::isLive},
        {"isLiveRewind", &PlaylistItemInfo::isLiveRewind},
        {"captionsUrl", &PlaylistItemInfo::captionsUrl},
        {"canPause", &PlaylistItemInfo::canPause},
        {"duration", &PlaylistItemInfo::duration},
        {"identifier", &PlaylistItemInfo::identifier},
        {"simulcast", &PlaylistItemInfo::simulcast},
        {"mediatorIdentifer", &PlaylistItemInfo::mediatorIdentifer},
    };
    return table;
}

bool MediaInfo::isAudioKind(std::string_view kind)
{
    return std::ranges::count(AUDIO_ITEM_KINDS, kind) > 0;
}

bool MediaInfo::isAudio(const Value& record)
{
    return isAudioKind(record["kind"].toText());
}

MediaInfo::MediaInfo(const Value& source)
{
    parse(source);
}

std::string_view MediaInfo::type() const
{
    if (!live)
        return TYPE_ON_DEMAND;
    return simulcast ? TYPE_SIMULCAST : TYPE_WEBCAST;
}

void MediaInfo::doParse(const Value& source)
{
    read(source,
        {
            {"kind"},
            {"live", Utils::toBoolean, "isLive"},
            {"liveRewind", Utils::toBoolean, "isLiveRewind"},
            {"simulcast", Utils::toBoolean},
            {"canPause", Utils::toBoolean},
            {"duration", [](const Value& value) { return value.isNull() ? runtime::NaN : value.toNumber(); }},
            {"subtitled", &Value::truthy, "captionsUrl"},
        });
}

const FieldTable& MediaInfo::fields() const
{
    static const FieldTable table{
        {"type", &MediaInfo::type},
        {"audio", &MediaInfo::audio},
        {"kind", &MediaInfo::kind},
        {"live", &MediaInfo::live},
        {"liveRewind", &MediaInfo::liveRewind},
        {"simulcast", &MediaInfo::simulcast},
        {"canPause", &MediaInfo::canPause, &MediaInfo::setCanPause},
        {"duration", &MediaInfo::duration},
        {"subtitled", &MediaInfo::subtitled},
    };
    return table;
}

} // namespace player
