#pragma once

#include <functional>
#include <string_view>

namespace runtime {

/// Where the debug trace goes: to standard error when the environment variable ORDWYN_TRACE is set.
using TraceSink = std::function<void(std::string_view line)>;

/// One line of the debug trace. Loop thread only. Secrets never go here.
void trace(std::string_view line);

/// One line on standard error, from any thread, for what the user should know whether tracing or not.
void logError(std::string_view line);

} // namespace runtime
