#pragma once

#include <optional>
#include <string_view>

namespace playback {

/// The times of day that live streams carry, as seconds. No text, or a field that is out of range, gives
/// NaN; a text that has not four fields gives 0.
struct LiveRewindTimecodeUtils {
    /// hh:mm:ss:ff, at 25 frames a second.
    static double convertTimecodeToSeconds(std::optional<std::string_view> text);
    /// hh:mm:ss.mmm
    static double convertStToSeconds(std::optional<std::string_view> text);
};

} // namespace playback
