#include "support/RealTime.h"

#include <gtest/gtest.h>

namespace support {

bool RealTime::waitFor(const std::function<bool()>& condition, runtime::Milliseconds limit)
{
    // The condition may rest on another thread or process, which wakes no loop.
    constexpr auto LOOK_AGAIN = 10ms;
    for (const auto deadline = now() + limit; now() < deadline && !exitCode();) {
        if (runUntil(condition, LOOK_AGAIN))
            return true;
    }
    return condition();
}

void RealTime::pass(runtime::Milliseconds span)
{
    runUntil([] { return false; }, span);
}

void RealTime::onUncaught(const std::exception& error)
{
    ADD_FAILURE() << "an exception reached the loop: " << error.what();
}

} // namespace support
