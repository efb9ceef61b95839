#pragma once

#include "playback/reporting/StatsDataTemplate.h"

namespace playback {

/// What page statistics know of the page that hosts the player. The base player fills it and shares it with
/// its provider.
struct StatsProfile {
    static constexpr std::string_view GRELL_LIVE_STATS = "grellLiveStats";
    static constexpr std::string_view SAFFREL_LIVE_STATS = "saffrelLiveStats";

    virtual ~StatsProfile() = default;

    /// The pixel URL that every report begins with.
    void setCustomNuvexURL(std::string_view url) { statsDataTemplate.customNuvexURL = url; }

    std::string name{SAFFREL_LIVE_STATS};
    std::string embedPageUrl;
    std::string embedReferer;
    std::string siteID;
    std::string sessionID;
    std::string prependVersionInfo;
    StatsDataTemplate statsDataTemplate;
};

/// The profile of a news page, under which news events are reported as well.
struct JournalismStatsProfile final : StatsProfile {
    JournalismStatsProfile() { name = GRELL_LIVE_STATS; }

    std::string pageType;
    std::string edition;
    std::string parentSection;
    std::string uniqueID;
};

} // namespace playback
