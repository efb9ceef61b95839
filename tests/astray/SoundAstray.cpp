#include "runtime/media/pipeline/SoundDevice.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

/// A program of the tests whose sound misses the server that the tests gave it, so that a test can see it fail.
TEST(SoundAstray, OpensASoundDeviceWhereNoServerListens)
{
    setenv("PULSE_SERVER", "unix:/nonexistent/native", 1);
    const runtime::SoundDevice device(48'000, 2, [](std::span<float>) {});
}

} // namespace
