/*
 * Answers which item kinds are left out, and exposes the settings by name. The table in `fields`
 * is built on first use and holds pointers to members, so it serves whichever record it is applied
 * to, including the one that all readers share. The keys equal the member names, and a new setting
 * needs a row here to be reached by name.
 */
#include "playback/model/PlaylistOptions.h"

#include <algorithm>

namespace playback {

bool PlaylistOptions::suppresses(std::string_view itemKind) const
{
    // An exact, case-sensitive match; an empty list suppresses nothing, and a repeated kind does
    // no harm. With {"ident", "advert"}, "ident" counts 1 and gives true, while "Ident" counts 0
    // and gives false.
    return std::ranges::count(suppressItemKinds, itemKind) > 0;
}

const runtime::FieldTable& PlaylistOptions::fields() const
{
    // The rows mix texts, numbers, flags, a list of texts and, in `statsInfo`, a free value that
    // is null by default.
    static const runtime::FieldTable table{
        {"mediationUrl", &PlaylistOptions::mediationUrl},
        {"samlMediationUrl", &PlaylistOptions::samlMediationUrl},
        {"protocol", &PlaylistOptions::protocol},
        {"suppressItemKinds", &PlaylistOptions::suppressItemKinds},
        {"startingQuality", &PlaylistOptions::startingQuality},
        {"limitQuality", &PlaylistOptions::limitQuality},
        {"bitrateCeiling", &PlaylistOptions::bitrateCeiling},
        {"bitrateFloor", &PlaylistOptions::bitrateFloor},
        {"preferredStartingHDSBitrate", &PlaylistOptions::preferredStartingHDSBitrate},
        {"enableBitrateSwitching", &PlaylistOptions::enableBitrateSwitching},
        {"forceConnectionSupplier", &PlaylistOptions::forceConnectionSupplier},
        {"enableStageVideo", &PlaylistOptions::enableStageVideo},
        {"maintainAspectRatio", &PlaylistOptions::maintainAspectRatio},
        {"loop", &PlaylistOptions::loop},
        {"enableStatsReporting", &PlaylistOptions::enableStatsReporting},
        {"customNuvexURL", &PlaylistOptions::customNuvexURL},
        {"embedPageURL", &PlaylistOptions::embedPageURL},
        {"sessionID", &PlaylistOptions::sessionID},
        {"siteID", &PlaylistOptions::siteID},
        {"prependVersionInfo", &PlaylistOptions::prependVersionInfo},
        {"statsInfo", &PlaylistOptions::statsInfo},
        {"pageType", &PlaylistOptions::pageType},
        {"edition", &PlaylistOptions::edition},
        {"uniqueId", &PlaylistOptions::uniqueId},
        {"parentSection", &PlaylistOptions::parentSection},
        {"enableWyvelReporting", &PlaylistOptions::enableWyvelReporting},
        {"counterName", &PlaylistOptions::counterName},
        {"appName", &PlaylistOptions::appName},
        {"appType", &PlaylistOptions::appType},
        {"comscoreURL", &PlaylistOptions::comscoreURL},
        {"rumURL", &PlaylistOptions::rumURL},
        {"bumpVersion", &PlaylistOptions::bumpVersion},
        {"liveEnvironment", &PlaylistOptions::liveEnvironment},
    };
    return table;
}

} // namespace playback
