#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Worker.h"

namespace runtime {

/// From now on SIGINT, SIGTERM and SIGHUP no longer kill the process. The first of them arrives on the loop, if
/// the result is still held.
[[nodiscard]] Worker catchStopSignals(Callback<> onSignal);

} // namespace runtime
