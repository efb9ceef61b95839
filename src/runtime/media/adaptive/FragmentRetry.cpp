/*
 * Turns the count of failures, the error and the buffer into a pause or into giving up; the count
 * runs on until reset starts another fragment.
 */
#include "runtime/media/adaptive/FragmentRetry.h"

#include <algorithm>

namespace runtime {

namespace {

/// The tries that are made whatever the buffer, since the viewer of a start or a seek waits anyway.
constexpr int QUICK_TRIES = 3;
constexpr Milliseconds FIRST_PAUSE = 1s;
constexpr Milliseconds LONGEST_PAUSE = 8s;
constexpr Milliseconds CLIENT_ERROR_STEP = 500ms;

bool isClientError(MediaError error)
{
    return error == MediaError::HttpClientError || error == MediaError::UrlSchemeInvalid;
}

} // namespace

std::optional<Milliseconds> FragmentRetry::pauseAfter(const Failure& failure, double bufferedS, double fragmentS)
{
    ++_failures;
    if (failure.overdue)
        return std::nullopt;
    if (isClientError(failure.error))
        return _failures < QUICK_TRIES ? std::optional(CLIENT_ERROR_STEP * _failures) : std::nullopt;

    // On the third failure, with 6 s buffered and a fragment of 4 s, growing is 4 s but room only
    // 2 s, so the pause shrinks to 2 s. Had the server asked for 5 s, that would exceed the room
    // and no try would follow.
    const Milliseconds growing = std::min(FIRST_PAUSE * (1 << std::min(_failures - 1, 8)), LONGEST_PAUSE);
    const Milliseconds canWait = Seconds(bufferedS - fragmentS);
    const Milliseconds room = _failures < QUICK_TRIES ? std::max(growing, canWait) : canWait;
    const Milliseconds pause = std::max(std::min(growing, room), failure.retryAfter.value_or(0s));
    if (pause > room || pause < FIRST_PAUSE)
        return std::nullopt;
    return pause;
}

} // namespace runtime
