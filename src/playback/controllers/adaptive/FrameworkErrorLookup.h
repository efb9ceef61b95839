#pragma once

#include "playback/errors/ErrorCodes.h"
#include "runtime/media/adaptive/MediaError.h"

namespace playback {

/// The library's codes for the failures of the adaptive player.
struct FrameworkErrorLookup {
    /// For a failure that has no code of its own.
    static constexpr std::int32_t DEFAULT_FRAMEWORK_CODE = ErrorCodes::error_4033;

    static std::int32_t getInternalCode(runtime::MediaError error);
};

} // namespace playback
