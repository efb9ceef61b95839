#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace runtime {

/// Lets a worker sleep until a file has something to read, or has ended. False once the worker is to stop.
[[nodiscard]] bool awaitReadable(int descriptor, const std::stop_token& stop);

/// The same for several files, and until a time at the latest: gives for each file whether it has something to
/// read or has ended, all false when the time has come. Nothing once the worker is to stop.
[[nodiscard]] std::optional<std::vector<bool>> awaitReadable(
    std::span<const int> descriptors, std::chrono::steady_clock::time_point until, const std::stop_token& stop);

} // namespace runtime
