/*
 * Plays fragmented streams from test servers in real time, running the loop until an expected line
 * is heard or a condition holds. One test climbs an intact ladder and plays its end; the other
 * damages fragments on their way and accepts an end or an error, but not a hang.
 */
#include "runtime/adaptive/Viewer.h"
#include "runtime/base/Text.h"
#include "runtime/display/PictureSource.h"
#include "support/Origin.h"
#include "support/RealTime.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace runtime;

/// The real network and the real decoders, in this process, where the sanitizers see them.
class RealHds : public testing::Test {
protected:
    testing::AssertionResult hears(std::string_view line)
    {
        const bool heard = loop.waitFor([&] { return viewer.heard(line); });
        return testing::AssertionResult(heard) << testing::PrintToString(viewer.trace.take());
    }

    support::RealTime loop;
    support::Origin origin;
    Viewer viewer;
    AdaptivePlayer& player = *viewer.player;
};

TEST_F(RealHds, PlaysTheOriginsLadderToItsEnd)
{
    viewer.play(origin.url("/media/programme-hds/index.f4m"));
    // The switch to rung 2 has to be under way before the seek, since the size checked at the end
    // is that rung's.
    ASSERT_TRUE(loop.waitFor([&] { return viewer.stream().nextIndex() == 2; }));
    EXPECT_NEAR(player.duration(), 60, 0.1);

    player.seek(59.5);
    ASSERT_TRUE(hears("complete"));
    EXPECT_EQ(player.mediaWidth(), 1280);
    EXPECT_EQ(viewer.stream().pictures()->picture().size, (PixelSize{1280, 720}));
}

TEST_F(RealHds, EndsOrFailsOnGarbledPicturesAndSound)
{
    support::TestServer server;
    // Files whose name lacks "Frag" pass through unchanged. In the others the bytes at 5000, 9001,
    // 13002 and so on are altered, so a body of 5000 bytes or less stays whole.
    server.handle("/*", [&](const support::TestServer::Request& request) {
        std::ifstream file(origin.mediaFolder() + "/programme-hds" + request.target, std::ios::binary);
        std::string body(std::istreambuf_iterator<char>(file), {});
        // So sparse that it mostly spares the framing, and so reaches the decoders.
        for (std::size_t at = 5000; contains(request.target, "Frag") && at < body.size(); at += 4001)
            body[at] ^= 0x5A;
        return support::TestServer::Reply{.body = body};
    });
    player.setAutoSwitch(false);
    // The seek runs at the first "Ready", before playback starts, so that about the last second is
    // played instead of the whole programme.
    viewer.play(server.url("/index.f4m"), [&] { player.seek(59); });

    EXPECT_TRUE(loop.waitFor([&] { return viewer.heard("complete") || viewer.heard("Error"); }));
}

} // namespace
