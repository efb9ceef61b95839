#pragma once

#include "runtime/base/TypedRecord.h"

namespace playback {

struct Severity {
    /// Playback cannot go on.
    static constexpr std::string_view CRITICAL = "critical";
    static constexpr std::string_view DEBUG = "debug";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view INFO = "info";
    static constexpr std::string_view WARNING = "warning";
};

/// The party that is responsible for an error.
struct Responsibility {
    static constexpr std::string_view APPLICATION = "Application";
    static constexpr std::string_view CLIENT = "Client";
    static constexpr std::string_view PICKWELL = "Pickwell";
    static constexpr std::string_view PICKWELL_TOBRIN = "Pickwell/tobrin";
    static constexpr std::string_view NETWORK = "Network";
    static constexpr std::string_view MEDIA_FRAMEWORK = "MediaFramework";
    static constexpr std::string_view PLAYLIST = "Playlist";
    static constexpr std::string_view STREAM = "Stream";
};

/// An error as it leaves the library. The host reads it by field name.
struct QuelmError final : runtime::TypedRecord {
    std::int32_t code = 1000;
    std::string description;
    /// Added by whoever raised the error.
    std::string detail;
    std::string responsibility;
    std::string severity{Severity::ERROR};
    std::string stackTrace;

    std::shared_ptr<QuelmError> clone() const;
    std::string toString() const;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace playback
