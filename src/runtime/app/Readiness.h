#pragma once

#include <stop_token>

namespace runtime {

/// Lets a worker sleep until a file has something to read, or has ended. False once the worker is to stop.
[[nodiscard]] bool awaitReadable(int descriptor, const std::stop_token& stop);

} // namespace runtime
