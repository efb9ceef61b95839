#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Worker.h"

#include <string>

namespace runtime {

/// Reads standard input for as long as the result is held. Each line arrives on the loop without its
/// line break, and the end after the last of them.
[[nodiscard]] Worker readStandardInput(Callback<const std::string&> onLine, Callback<> onEnd);

} // namespace runtime
