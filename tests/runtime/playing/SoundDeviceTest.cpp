#include "runtime/media/pipeline/SoundDevice.h"

#include "support/ChildProcess.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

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

/// Run alone by the test below, as a program of the tests whose sound misses the server that the tests gave it.
TEST(SoundDevice, DISABLED_MissesItsServer)
{
    setenv("PULSE_SERVER", "unix:/nonexistent/native", 1);
    const SoundDevice device(48'000, 2, [](std::span<float>) {});
}

TEST(SoundDevice, AProgramOfTheTestsWhoseSoundReachesTheJackStoreFails)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only a root's tests have a shared-memory folder of their own.";
    ChildProcess program({std::filesystem::read_symlink("/proc/self/exe"), "--gtest_also_run_disabled_tests",
        "--gtest_filter=SoundDevice.DISABLED_MissesItsServer"});

    EXPECT_EQ(program.waitForExit(), 1);
    EXPECT_THAT(program.output(), testing::HasSubstr("reached the JACK store"));
}

} // namespace
