#pragma once

#include <string_view>

namespace playback {

/// Writes a line to the console of the hosting page, when there is one. It never fails.
void logToConsole(std::string_view line);

} // namespace playback
