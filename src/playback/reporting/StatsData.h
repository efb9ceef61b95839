#pragma once

#include <cstdint>
#include <string>

namespace playback {

/// What the reports are made from. A provider has one for its whole life and nothing in it is set back, so the
/// counters run on across items and playlists. Points in time are `runtime::uptimeMs`.
struct StatsData {
    /// From the profile.
    std::string embedPageUrl;
    std::string embedReferer;
    std::string prependVersionInfo;
    std::string sessionID;
    std::string siteId;
    /// From a news profile.
    std::string edition;
    std::string pageType;
    std::string parentSection = "0";
    std::string uniqueID;

    /// The item. `mediaType` is one of `ItemKinds`, and `mediaKind` one of `MediaTypes`.
    std::string groupId;
    std::string itemIdentifier;
    std::string mediaType;
    std::string mediaKind;
    bool isLive = false;
    bool liveRewindAvailable = false;

    /// The connection. Its kind is the supplier's name.
    std::string connectionKind;
    std::string streamingTechnology;
    std::uint32_t connectionCount = 0;
    bool connectionSuccess = false;

    /// The stream, in seconds and kbit/s.
    double assetDuration = 0;
    double bitrate = 0;
    std::string encodingType;
    double bytesLoaded = 0;
    /// Between the last two playing reports.
    double bytesDelta = 0;

    /// The viewing, in seconds.
    double currentStreamTime = 0;
    double streamOffsetTime = 0;
    double elapsedPlaylistTime = 0;
    std::int32_t uniqueViewingTime = 0;
    double totalBufferingTime = 0;
    std::int32_t totalBufferingEvents = 0;

    double playerLoadTime = 0;
    double mediaConnectionTime = 0;
    /// Milliseconds since content last started; in the report of that start, the point in time itself.
    double timestamp = 0;
    std::uint32_t eventCounter = 0;
    std::string randomNumber;

    /// The last critical error.
    std::string errorCategory;
    std::string errorCode;
    std::string errorSeverity;
    std::string errorString = "DORVAK-";

    /// The reports have fields for these, and nothing measures them.
    std::uint32_t droppedFrames = 0;
    std::string fullscreenMode = "e";
    bool isCaptionsDisplayed = false;
    std::string queryString;
};

} // namespace playback
