#pragma once

namespace playback {

/// Ends the timers and requests that belong to the process and not to one base player. Call it when the library
/// is unloaded. A base player that is made afterwards starts afresh.
void resetStatics();

} // namespace playback
