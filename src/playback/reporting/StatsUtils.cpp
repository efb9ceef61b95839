/*
 * Writes the statistics record into the text of a pixel URL. A report's template passes through
 * replaceDynamicReportingMarkers(), which draws a new random number, picks the version text and
 * then replaces one marker after another. Each replacement goes through addDataToTemplate(), which
 * encodes the value and turns an empty one into "0". The remaining functions supply single values
 * or merge extra labels into a set.
 */
#include "playback/reporting/StatsUtils.h"

#include "analytics/Utils.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/Version.h"
#include "playback/reporting/StatsData.h"
#include "playback/reporting/StatsFields.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/base/Random.h"
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "runtime/base/Value.h"

#include <cmath>

namespace playback {

using runtime::numberText;

namespace {

constexpr std::string_view STATIC_VERSION = "1.7.8.PELLMORA";

std::string flagText(bool flag)
{
    return flag ? "1" : "0";
}

// Zero counts as a time that was never set. The text "null" is not empty, so it reaches the pixel
// as it is and does not become "0".
std::string timeText(double timeMs)
{
    return timeMs == 0 || std::isnan(timeMs) ? "null" : numberText(timeMs);
}

std::string versionText(const StatsData& data)
{
    const std::string version(Version::VERSION_STRING);
    // A prefix "a" and version "b" give "a-b"; without a prefix there is no hyphen.
    return data.prependVersionInfo.empty() ? version : data.prependVersionInfo + "-" + version;
}

std::string fillDynamicMarkers(std::string text, const StatsData& data, std::string_view version)
{
    using Field = StatsExtendedFields;
    const auto fill = [&](std::string_view marker, std::string_view value) {
        // Replaces only the first occurrence, so a marker that a template holds twice keeps its
        // second copy.
        text = StatsUtils::addDataToTemplate(text, marker, value);
    };
    // Rounded up to whole seconds: 12.2 is reported as 13.
    const auto watchedS = std::ceil(data.elapsedPlaylistTime);

    fill(Field::SITE_IDENTIFIER, data.siteId);
    fill(Field::PLAYLIST_SESSION_IDENTIFIER, data.sessionID);
    fill(Field::EVENT_IDENTIFIER, numberText(data.eventCounter));
    fill(Field::DORVAK_VERSION, version);
    fill(Field::DEVICE_TYPE, StatsUtils::getDeviceType(runtime::SystemFacts::current().versionText));
    fill(Field::CLIENT_TYPE, "0");
    fill(Field::PAGE_COUNTER_NAME, "0");

    fill(Field::VERSION_PID, StatsUtils::reportedIdentifier(data, data.itemIdentifier));
    // Anything but a programme gives an empty value, which is then written as "0".
    fill(Field::MEDIA_TYPE, ItemKinds::isProgramme(data.mediaType) ? "e" : "");
    fill(Field::LIVE_BROADCAST, flagText(data.isLive));
    fill(Field::LIVE_REWIND_AVAILABLE, flagText(data.liveRewindAvailable));

    fill(Field::CONNECTION_KIND, data.connectionKind);
    fill(Field::CONNECTION_COUNT, numberText(data.connectionCount));
    fill(Field::CONNECTION_STATUS, flagText(data.connectionSuccess));
    fill(Field::STREAMING_TECHNOLOGY, data.streamingTechnology);
    fill(Field::ASSET_DURATION, numberText(data.assetDuration));
    fill(Field::BITRATE, numberText(data.bitrate));
    fill(Field::ENCODING_TYPE, data.encodingType);
    fill(Field::TOTAL_BYTES, numberText(data.bytesLoaded));
    fill(Field::BYTES_DELTA, numberText(data.bytesDelta));
    fill(Field::DROPPED_FRAMES, numberText(data.droppedFrames));

    fill(Field::CURRENT__PLAYBACK_POSITION, "0");
    // Takes the position from the last progress update, which is the point a seek starts from if
    // no update has come since.
    fill(Field::SEEK_FROM_TIME, numberText(data.currentStreamTime));
    fill(Field::OFFSET_TIME, numberText(runtime::toInt32(data.streamOffsetTime)));
    fill(Field::TIME_WATCHING_PLAYLIST, numberText(watchedS));
    // Live items report elapsed time here, the same number as the marker above; others report the
    // seconds counted without repeats.
    fill(Field::UNIQUE_SECONDS_WATCHED, numberText(data.isLive ? watchedS : data.uniqueViewingTime));
    fill(Field::TOTAL_BUFFERING_TIME, numberText(data.totalBufferingTime));
    fill(Field::TOTAL_BUFFERING_EVENTS, numberText(data.totalBufferingEvents));
    fill(Field::FINAL_SCREEN_STATE, data.fullscreenMode);
    fill(Field::FINAL_SUBTITLE_STATE, flagText(data.isCaptionsDisplayed));

    fill(Field::PLAYER_LOAD_TIME, timeText(data.playerLoadTime));
    fill(Field::MEDIA_CONNECTION_TIME, timeText(data.mediaConnectionTime));
    fill(Field::TIME_STAMP, timeText(data.timestamp));

    // The prefix is added even when there is no error, which gives "DORVAK-" and not "0".
    fill(Field::ERROR_STRING, "DORVAK-" + data.errorString);
    fill(Field::ERROR_CODE, data.errorCode);
    fill(Field::ERROR_TYPE, data.errorSeverity);
    fill(Field::ERROR_CATEGORY, data.errorCategory);

    // From here on come the markers of the news template, some of which repeat values used above
    // under other names.
    fill(Field::SITE_ID, data.siteId);
    fill(Field::GRELL_PAGE_TYPE, data.pageType);
    fill(Field::GRELL_PARENT_SECTION, data.parentSection);
    fill(Field::GRELL_REFERER, data.embedReferer);
    fill(Field::UNIQUE_ID, data.uniqueID);
    fill(Field::EDITION, data.edition);
    fill(Field::PAGE_URL, data.embedPageUrl);
    fill(Field::RANDOM_NUMBER, data.randomNumber);
    return text;
}

} // namespace

std::string StatsUtils::addDataToTemplate(
    std::string_view text, std::string_view marker, std::string_view value, bool noEncode)
{
    // Keeps a field from being blank in the pixel. The substitution applies with noEncode as well.
    if (value.empty() || value == "undefined")
        value = "0";
    return runtime::replaceFirst(text, marker, noEncode ? std::string(value) : runtime::encodeUriComponent(value));
}

std::string StatsUtils::replaceDynamicReportingMarkers(std::string_view url, StatsData& data, bool staticVersion)
{
    // A fraction from 0 to 1 gives a whole number from 10 to 100; 0.5 gives 45 + 10 = 55. It must
    // be stored before the fill, which reads it from the record.
    data.randomNumber = numberText(runtime::roundHalfUp(runtime::randomFraction() * 90) + 10);
    return fillDynamicMarkers(std::string(url), data, staticVersion ? std::string(STATIC_VERSION) : versionText(data));
}

std::string_view StatsUtils::getDeviceType(std::string_view version)
{
    static constexpr std::pair<std::string_view, std::string_view> DEVICE_TYPES[] = {
        {"WIN", "PC"}, {"MAC", "Macintosh"}, {"AND", "Android"}, {"LNX", "Linux"}};

    for (const auto& [platform, deviceType] : DEVICE_TYPES) {
        // Only the start is compared, and case matters: "WIN 10" gives "PC", while "win 10" gives
        // "Unknown".
        if (version.starts_with(platform))
            return deviceType;
    }
    return "Unknown";
}

std::string_view StatsUtils::reportedIdentifier(const StatsData& data, std::string_view identifier)
{
    // The result may be a view of the argument, so the caller's identifier must outlive it.
    return data.mediaType == ItemKinds::IDENT || data.mediaType == ItemKinds::WARNING ? "0" : identifier;
}

void StatsUtils::addMoreStatsLabels(analytics::Labels& target, const runtime::Value& labels)
{
    for (const auto& key : labels.keys()) {
        const auto value = labels[key];
        // A null value is a request to remove the label, not to store an empty one.
        if (value.isNullOrAbsent())
            target.erase(key);
        else if (value.isText())
            target[key] = analytics::Utils::joinWords(runtime::toLower(value.toText()), "._", '-');
        else
            target[key] = value.toText();
    }
}

} // namespace playback
