#pragma once

#include "analytics/Labels.h"

#include <string_view>

namespace runtime {
class Value;
}

namespace playback {

struct StatsData;

struct StatsUtils {
    /// Fills one marker. A value that is empty or "undefined" is written as "0".
    static std::string addDataToTemplate(
        std::string_view text, std::string_view marker, std::string_view value, bool noEncode = false);
    /// Fills the markers whose values may change from one report to the next, and stores a new `randomNumber`.
    static std::string replaceDynamicReportingMarkers(
        std::string_view url, StatsData& data, bool staticVersion = false);
    /// From the platform code at the start of the runtime's version text.
    static std::string_view getDeviceType(std::string_view version);
    /// Idents and warnings are reported without their identifiers.
    static std::string_view reportedIdentifier(const StatsData& data, std::string_view identifier);

    static analytics::Labels cloneStatsLabels(const analytics::Labels& labels) { return labels; }
    /// Takes a record. Its texts are reduced to lower-case words between hyphens, and a key without a value
    /// takes the target's away.
    static void addMoreStatsLabels(analytics::Labels& target, const runtime::Value& labels);
};

} // namespace playback
