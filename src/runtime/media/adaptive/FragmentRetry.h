#pragma once

#include "runtime/base/Time.h"
#include "runtime/media/adaptive/MediaError.h"

#include <optional>

namespace runtime {

/// When to ask again for a fragment that did not come. The pauses grow from 1 s to 8 s, and are never shorter than the
/// server asks; after the first few, a try is made only while the buffer can play on until it has ended. A client
/// error is no passing fault, and gets only a few quick tries. A trickle has taken all the time that a try may take,
/// and gets none.
class FragmentRetry {
public:
    struct Failure {
        MediaError error;
        /// What the server asked for.
        std::optional<Milliseconds> retryAfter;
        bool overdue = false;
    };

    /// The next failure is the first of another fragment.
    void reset() { _failures = 0; }
    /// After one more failed attempt: the pause before the next, or none when it is to be given up. Both times are
    /// in seconds of play: what is buffered, and the fragment itself, which the next attempt has to bring in time.
    std::optional<Milliseconds> pauseAfter(const Failure& failure, double bufferedS, double fragmentS);

private:
    int _failures = 0;
};

} // namespace runtime
