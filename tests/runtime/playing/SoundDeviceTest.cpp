#include "runtime/media/pipeline/SoundDevice.h"

#include "support/ChildProcess.h"

#include <gmock/gmock.h>

#include <atomic>

using namespace runtime;
using support::ChildProcess;

namespace {

/// The sound library tries the servers of other kinds only when this one fails, and the client of one of them keeps a
/// store in the machine's shared memory for every process of the user.
TEST(SoundDevice, PlaysToTheTestsOwnServer)
{
    std::atomic<bool> filled = false;
    SoundDevice device(48'000, 2, [&](std::span<float>) { filled = true; });
    ASSERT_TRUE(device.isOpen());
    device.setRunning(true);

    EXPECT_TRUE(support::eventually([&] { return filled && device.framesHeard() > 0u; }));
    EXPECT_THAT(ChildProcess::run({"pactl", "list", "short", "sink-inputs"}), testing::HasSubstr("protocol-native"));
}

} // namespace
