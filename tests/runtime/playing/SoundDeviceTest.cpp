#include "runtime/media/pipeline/SoundDevice.h"

#include "support/ChildProcess.h"
#include "support/Paths.h"

#include <gmock/gmock.h>
#include <unistd.h>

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

/// Root's tests keep the store in a folder of their own, so the program may make one.
TEST(SoundDevice, AProgramOfTheTestsWhoseSoundReachesTheJackStoreFails)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only a root's tests have a shared-memory folder of their own.";
    ChildProcess program({support::buildFolder() + "/tests/sound-astray"});

    EXPECT_EQ(program.waitForExit(), 1);
    EXPECT_THAT(program.output(), testing::HasSubstr("reached the JACK store"));
}

} // namespace
