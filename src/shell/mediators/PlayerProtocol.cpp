/*
 * Judges a whole playlist by its first item, so one that opens with a "warning" counts as audio
 * whatever items follow it.
 */
#include "shell/mediators/PlayerProtocol.h"

namespace shell {

PlaylistSummary PlaylistSummary::of(const runtime::Value& playlist)
{
    const auto item = playlist["firstItem"];
    if (!item.isRecord())
        return {};

    const auto kind = item["kind"];
    return {
        .title = playlist["title"].as<std::string>(),
        .isAudio = kind == "warning" || kind == "audio" || kind == "radioProgramme",
        .isLive = item["live"].truthy(),
    };
}

} // namespace shell
