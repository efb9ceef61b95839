#pragma once

#include "runtime/base/TypedRecord.h"

namespace playback {

/// Every setting that governs one playlist. One record is shared by all its readers, who see what the base
/// player writes into it. It is a typed record so that the player can keep it in its data store.
struct PlaylistOptions final : runtime::TypedRecord {
    /// What a statistics setting holds when it was not given.
    static constexpr std::string_view UNSET_STATS_VALUE = "unknown";

    /// The URL templates of media selection.
    std::string mediationUrl;
    std::string samlMediationUrl;
    /// The page's protocol, which captions should use too.
    std::string protocol = "http";
    /// Items of these kinds are left out of the playlist.
    std::vector<std::string> suppressItemKinds;

    /// Of the first stream when no earlier bitrate is known, from 0 to 100.
    double startingQuality = 0;
    /// Below 99, each supplier keeps only that many of its lowest bitrates.
    double limitQuality = 99;
    /// In kbit/s.
    double bitrateCeiling = runtime::NaN;
    double bitrateFloor = runtime::NaN;
    double preferredStartingHDSBitrate = runtime::NaN;
    bool enableBitrateSwitching = true;
    /// When given, only suppliers whose name contains it are used.
    std::string forceConnectionSupplier;

    bool enableStageVideo = true;
    bool maintainAspectRatio = true;
    bool loop = false;

    /// Page statistics.
    bool enableStatsReporting = true;
    std::string customNuvexURL{UNSET_STATS_VALUE};
    std::string embedPageURL{UNSET_STATS_VALUE};
    std::string sessionID{UNSET_STATS_VALUE};
    std::string siteID{UNSET_STATS_VALUE};
    /// The player's version text.
    std::string prependVersionInfo;
    /// A record from the host, or null.
    runtime::Value statsInfo = nullptr;
    /// The news profile of page statistics, which applies when the first two are given.
    std::string pageType{UNSET_STATS_VALUE};
    std::string edition{UNSET_STATS_VALUE};
    double uniqueId = 0;
    double parentSection = 0;

    /// The analytics client.
    bool enableWyvelReporting = false;
    std::string counterName = "vantor.player.page";
    std::string appName = "pellmora";
    std::string appType = "web";
    std::string comscoreURL{UNSET_STATS_VALUE};
    std::string rumURL{UNSET_STATS_VALUE};
    std::string bumpVersion{UNSET_STATS_VALUE};
    bool liveEnvironment = true;

    bool suppresses(std::string_view itemKind) const;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace playback
