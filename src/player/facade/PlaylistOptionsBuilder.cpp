/*
 * Builds the options for the playback side from loosely typed data, and then fits them to the
 * page. A merge applies the named quality first and then walks a table that pairs each field with
 * a reader for its type. The later adjustment works on the finished record, so its values replace
 * what the data said.
 */
#include "player/facade/PlaylistOptionsBuilder.h"

#include "core/Version.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/PlaylistOptions.h"
#include "player/records/Options.h"

#include <algorithm>
#include <cmath>

namespace player {

using core::Utils;
using playback::PlaylistOptions;
using runtime::Value;

namespace {

constexpr double BEST_QUALITY = 100;

// A bound stays NaN unless the quality sets it. "high" and "hd" both start at 100, but only "hd"
// adds bounds, with a floor of 1550.
struct Quality {
    std::string_view name;
    double startingQuality;
    double bitrateFloor = runtime::NaN;
    double bitrateCeiling = runtime::NaN;
};

// It has a name of its own because it is both an entry of the table and the fallback for unknown
// names.
constexpr Quality MEDIUM{"medium", 50};
constexpr std::array QUALITIES{Quality{"low", 0}, MEDIUM, Quality{"high", BEST_QUALITY},
    Quality{"hd", BEST_QUALITY, 1550, std::numeric_limits<std::int32_t>::max()}};

void applyQuality(PlaylistOptions& record, const std::string& name)
{
    const auto found = std::ranges::find(QUALITIES, name, &Quality::name);
    const auto& quality = found == QUALITIES.end() ? MEDIUM : *found;
    // All three values are replaced, even in an existing record: merging "low" after "hd" turns
    // both bounds back to NaN.
    record.startingQuality = quality.startingQuality;
    record.bitrateFloor = quality.bitrateFloor;
    record.bitrateCeiling = quality.bitrateCeiling;
}

Value readNumber(const Value& value)
{
    return Utils::toNumber(value);
}

Value readFlag(const Value& value)
{
    return Utils::toBoolean(value);
}

Value readText(const Value& value)
{
    // Anything falsy becomes null, so the record knows a single form of missing text.
    return value.truthy() ? value : nullptr;
}

Value readStatsText(const Value& value)
{
    return value.truthy() ? value : PlaylistOptions::UNSET_STATS_VALUE;
}

Value readList(const Value& value)
{
    // A value of another type is replaced by an empty list and not wrapped in one, so a single
    // kind given as plain text suppresses nothing.
    return value.isList() ? value : Value::list();
}

Value readRecord(const Value& value)
{
    // Only null or absent is replaced; a value of the wrong type passes through unchanged.
    return value.isNullOrAbsent() ? Value::record() : value;
}

struct Setting {
    std::string_view field;
    Value (*read)(const Value&);
    /// When it is not the field's name.
    std::string_view key;
};

// A new option needs a row here as well as its field. The third column is needed only where the
// data uses another name, as with "suppressItemKind".
constexpr Setting SETTINGS[]{
    {"bitrateCeiling", readNumber},
    {"bitrateFloor", readNumber},
    {"limitQuality", readNumber},
    {"preferredStartingHDSBitrate", readNumber},
    {"enableBitrateSwitching", readFlag},
    {"enableStatsReporting", readFlag},
    {"enableWyvelReporting", readFlag},
    {"comscoreURL", readText},
    {"rumURL", readText},
    {"bumpVersion", readText},
    {"appName", readText},
    {"appType", readText},
    {"counterName", readText},
    {"statsInfo", readRecord},
    {"forceConnectionSupplier", readText},
    {"mediationUrl", readText},
    {"samlMediationUrl", readText},
    {"embedPageURL", readStatsText},
    {"sessionID", readStatsText},
    {"siteID", readStatsText},
    {"suppressItemKinds", readList, "suppressItemKind"},
    {"pageType", readStatsText},
    {"parentSection", readNumber},
    {"edition", readStatsText},
    {"uniqueId", readNumber},
    {"customNuvexURL", readStatsText},
    {"enableStageVideo", readFlag},
    {"liveEnvironment", readFlag},
};

void suppressOpeningItems(PlaylistOptions& record)
{
    for (const auto kind : {playback::ItemKinds::IDENT, playback::ItemKinds::WARNING}) {
        // The check keeps a kind that the data already suppresses from being listed twice.
        if (!record.suppresses(kind))
            record.suppressItemKinds.emplace_back(kind);
    }
}

} // namespace

std::shared_ptr<PlaylistOptions> PlaylistOptionsBuilder::build(const Value& data)
{
    return merge(nullptr, data);
}

std::shared_ptr<PlaylistOptions> PlaylistOptionsBuilder::merge(
    std::shared_ptr<PlaylistOptions> record, const Value& data)
{
    // A given record is changed in place and returned, so its other holders see the merge too.
    // Null starts a new one.
    if (!record)
        record = std::make_shared<PlaylistOptions>();
    record->prependVersionInfo = core::edition::Version::VERSION_STRING;
    // First, so that explicit bitrate bounds win over the name of a quality.
    applyQuality(*record, data["quality"].as<std::string>());
    for (const auto& [field, read, key] : SETTINGS)
        Utils::updateProperty(*record, data, field, read, key);
    return record;
}

void PlaylistOptionsBuilder::adjust(PlaylistOptions& record, const Options& options, const Situation& situation)
{
    // An explicit quality wins over the width, even when it is lower: 20 stays 20 on a very wide
    // picture. With neither, the merged value is kept.
    if (!std::isnan(options.startingQuality))
        record.startingQuality = options.startingQuality;
    else if (situation.videoWidth >= MAX_SUPPORTED_WIDTH)
        record.startingQuality = BEST_QUALITY;

    // A start time refers to the programme, so nothing may play before it.
    if (Value(options.startTime).truthy())
        suppressOpeningItems(record);

    // The facade shapes the picture's box itself.
    record.maintainAspectRatio = false;
    // A cover only ever switches this off; without one the value from the data stands.
    if (situation.displayCover)
        record.enableStageVideo = false;
    // An unset option counts as false and leaves both reporting flags as the data set them. It
    // never switches reporting on.
    if (options.noTracking.value_or(false))
        record.enableWyvelReporting = record.enableStatsReporting = false;
    record.loop = options.loop;
    record.protocol = situation.protocol;
}

} // namespace player
