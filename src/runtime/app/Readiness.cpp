#include "runtime/app/Readiness.h"

#include "runtime/data/FileDescriptor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace runtime {

namespace {

using Clock = std::chrono::steady_clock;

/// Rounded up, so that a worker never wakes just before its time and sleeps again for nothing.
int pollTimeout(Clock::time_point until)
{
    if (until == Clock::time_point::max())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

} // namespace

bool awaitReadable(int descriptor, const std::stop_token& stop)
{
    return awaitReadable(std::span(&descriptor, 1), Clock::time_point::max(), stop).has_value();
}

std::optional<std::vector<bool>> awaitReadable(
    std::span<const int> descriptors, Clock::time_point until, const std::stop_token& stop)
{
    const FileDescriptor wakeUp(eventfd(0, EFD_CLOEXEC));
    const std::stop_callback onStop(stop, [&] { eventfd_write(wakeUp.number(), 1); });
    std::vector<pollfd> sources;
    for (const int descriptor : descriptors)
        sources.push_back({descriptor, POLLIN, 0});
    sources.push_back({wakeUp.number(), POLLIN, 0});

    const int ready = wakeUp ? TEMP_FAILURE_RETRY(poll(sources.data(), sources.size(), pollTimeout(until))) : -1;
    if (ready < 0 || stop.stop_requested())
        return std::nullopt;
    std::vector<bool> readable;
    for (const auto& source : std::span(sources).first(descriptors.size()))
        readable.push_back(source.revents != 0);
    return readable;
}

} // namespace runtime
