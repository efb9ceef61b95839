/*
 * Holds one event for the RUM collector as plain data that its maker fills in; toDictionary writes
 * the fields as they stand, with no check for empty ones.
 */
#pragma once

#include "analytics/Labels.h"

namespace runtime {
class Value;
}

namespace analytics {

/// The codes that the collector knows.
struct RumEventType {
    static constexpr std::string_view VIEW = "PL";
    static constexpr std::string_view ERROR = "ERR";
    static constexpr std::string_view EXIT = "EXIT";
    static constexpr std::string_view USER_ACTION = "UA";
    static constexpr std::string_view APP_FOREGROUNDED = "FG";
    static constexpr std::string_view APP_BACKGROUNDED = "BG";
    static constexpr std::string_view AV_USER_ACTION = "AVUA";
    static constexpr std::string_view AV_PLAY = "AVPL";
    static constexpr std::string_view AV_PAUSE = "AVPS";
    static constexpr std::string_view AV_BUFFER = "AVBF";
    static constexpr std::string_view AV_END = "AVEN";
    static constexpr std::string_view AV_FAST_FORWARD = "AVFF";
    static constexpr std::string_view AV_REWIND = "AVRW";
    static constexpr std::string_view AV_SEEK = "AVSK";

    // Goes by the spelling alone: "AVPL" passes and "UA" does not, so a new code of the AV group
    // must begin with these two letters, and no other code may.
    static bool isAv(std::string_view code) { return code.starts_with("AV"); }
};

struct RumEvent {
    // A constant of the format and not a field: toDictionary writes the same text into each
    // record.
    static constexpr std::string_view RUM_API_VERSION = "1.0.0";

    /// As the collector reads it.
    runtime::Value toDictionary() const;

    /// Milliseconds since 1970.
    std::string timestamp;
    std::string prodName;
    /// One of `RumEventType`.
    std::string eventId;
    std::string deviceId;
    std::string sessionId;
    /// The caller's labels, and the delegate's own.
    Labels userLabels;
    Labels rumData;
};

} // namespace analytics
