#pragma once

#include <chrono>

namespace runtime {

using Milliseconds = std::chrono::duration<double, std::milli>;
using Seconds = std::chrono::duration<double>;

/// The monotonic clock: whole milliseconds since the loop started.
double uptimeMs();

} // namespace runtime

using namespace std::chrono_literals;
