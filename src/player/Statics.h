#pragma once

namespace player {

/// Puts all that the player keeps process-wide back to how it started, and so ends the requests and
/// timers that it holds. For the unloading of the module, and between tests.
void resetStatics();

} // namespace player
