// The whole program with the real player module, under the sanitizers of this build.
#include "support/Desktop.h"

#include <gmock/gmock.h>

namespace support {
namespace {

TEST(Program, ExitsCleanlyAtTheEndOfThePlaylist)
{
    for (const auto sample : {"progressive", "adaptive", "rtmp"}) {
        Desktop desktop;
        const auto app = desktop.play(sample, "&startTime=57");
        EXPECT_EQ(app->waitForExit(), 0) << sample << '\n' << app->errors();
        EXPECT_THAT(app->errors(), testing::Not(testing::ContainsRegex("Sanitizer|runtime error|uncaught")));
        EXPECT_THAT(desktop.requests("_Playing"), testing::Not(testing::IsEmpty())) << sample;
    }
}

} // namespace
} // namespace support
