// The whole program with the real player module, under the sanitizers of this build.
#include "support/Desktop.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using namespace testing;

class Program : public TestWithParam<const char*> {};

TEST_P(Program, ExitsCleanlyAtTheEndOfThePlaylist)
{
    Desktop desktop;
    const auto app = desktop.play(GetParam(), "&startTime=57");
    EXPECT_EQ(app->waitForExit(), 0) << app->errors();
    EXPECT_THAT(app->errors(), Not(ContainsRegex("Sanitizer|runtime error|uncaught")));
    EXPECT_THAT(desktop.requests("_Playing"), Not(IsEmpty()));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, Program, Values("progressive", "adaptive", "rtmp"), [](const auto& sample) { return sample.param; });

} // namespace
} // namespace support
