/*
 * Plays one listening session of `Sound` twice, against a local HTTP server in real time and
 * against a scripted medium on a virtual clock, and expects the same story from both.
 * `expectWaitAndEnd` holds the shared checks; each test hands it a way to wait and a way to let
 * the stalled download go on. Events gather in a `Trace`, and each `take` starts the next stretch
 * of the story, so the checks depend on their order. The last test feeds in broken downloads and
 * counts the errors.
 */
#include "runtime/media/Sound.h"

#include "runtime/playing/ServedMedia.h"
#include "support/RealTime.h"
#include "support/ScriptedMedia.h"
#include "support/TestServer.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

/// A sound and its story, in which a progress report shows only when it says something new.
class WatchedSound {
public:
    WatchedSound()
    {
        trace.watch(*sound, {Sound::OPEN, Event::COMPLETE, Sound::IO_ERROR});
        // `_waiting` holds the state last seen and starts as true, so the first report that finds
        // the sound ready adds "not waiting", and repeated reports in the same state add nothing.
        sound->addEventListener(Sound::PROGRESS, trace.listener([this] {
            if (std::exchange(_waiting, sound->isBuffering()) != sound->isBuffering())
                trace.add(_waiting ? "waiting" : "not waiting");
        }));
    }

    void play(double startMs)
    {
        channel = sound->play(startMs, 0);
        trace.watch(*channel, {SoundChannel::SOUND_COMPLETE});
    }

    Trace trace;
    std::shared_ptr<Sound> sound = make<Sound>();
    std::shared_ptr<SoundChannel> channel;

private:
    bool _waiting = true;
};

using Wait = std::function<bool(const std::function<bool()>&)>;

/// The download of a minute of sound stands at ten seconds until `flow`.
void expectWaitAndEnd(const std::string& url, const Wait& waitFor, const std::function<void()>& flow)
{
    WatchedSound watched;
    auto& sound = *watched.sound;
    sound.load(url, 5000);
    ASSERT_TRUE(waitFor([&] { return sound.lengthMs() > 9800; }));
    EXPECT_THAT(watched.trace.take(), ElementsAre("open", "not waiting"));
    // The full length is estimated from the loaded share: 10 s in a sixth of the bytes gives 10 *
    // 6 = 60 s.
    EXPECT_NEAR(sound.lengthMs() / sound.bytesLoaded() * sound.bytesTotal(), 60'000, 500);

    watched.play(9400);
    EXPECT_EQ(watched.channel->positionMs(), 9400);
    // Starting at 9.4 s leaves about 600 ms to play before the sound runs dry. `count` does not
    // empty the trace, so this "waiting" is still there for the `take` after the flow.
    ASSERT_TRUE(waitFor([&] { return watched.trace.count("waiting"); }));
    EXPECT_NEAR(watched.channel->positionMs(), 10'000, 150);

    flow();
    ASSERT_TRUE(waitFor([&] { return watched.trace.count("complete") && watched.channel->positionMs() > 10'300; }));
    EXPECT_THAT(watched.trace.take(), ElementsAre("waiting", "not waiting", "complete"));
    EXPECT_NEAR(sound.lengthMs(), 60'000, 100);
    EXPECT_EQ(sound.bytesLoaded(), sound.bytesTotal());

    // The first start leaves 300 ms to play and the second lies past the end, yet both finish near
    // 60 s with a single "soundComplete".
    for (const double startMs : {59'700, 70'000}) {
        watched.play(startMs);
        ASSERT_TRUE(waitFor([&] { return !watched.trace.lines().empty(); }));
        ASSERT_THAT(watched.trace.take(), ElementsAre("soundComplete")) << startMs;
        EXPECT_NEAR(watched.channel->positionMs(), 60'000, 100);
    }
}

TEST(Sound, WaitsForItsDownloadAndEnds)
{
    TestServer server;
    RealTime loop;
    const auto bytes = mediaBytes("programme.mp3");
    server.serve("/a.mp3", {.body = bytes, .stallAt = bytes.size() / 6});
    expectWaitAndEnd(
        server.url("/a.mp3"), [&](const auto& condition) { return loop.waitFor(condition); },
        [&] { server.releaseStalls(); });
}

TEST(Sound, TheScriptedOneTellsTheSameStory)
{
    VirtualTime clock;
    ScriptedMedia media;
    // The link is ten times as fast as the sound, 1280 to 128 kbps, so ten seconds of sound need
    // one second to arrive.
    auto& server = media.server().serves({.kbps = 128}).setLinkKbps(1280);
    const auto waitFor = [&](const auto& condition) {
        for (int step = 0; step < 3000 && !condition(); ++step)
            clock.advance(10ms);
        return condition();
    };
    const Handle<> stall([&] { server.stall(); });
    clock.schedule(1050ms, static_cast<const Callback<>&>(stall));
    expectWaitAndEnd("http://cdn/a.mp3", waitFor, [&] { server.flow(); });
}

TEST(Sound, BadInputIsOneError)
{
    TestServer server;
    RealTime loop;
    const ImpatientHttp impatient;
    const auto bytes = mediaBytes("programme.mp3");
    // A download that breaks off is asked for again, and here the file is then gone.
    const std::pair<const char*, TestServer::Reply> cases[] = {
        {"missing", {.status = 404}},
        {"a web page", {.body = "<html>Please log in</html>"}},
        {"cut short", {.body = bytes, .cutAt = 100'000}},
        {"stalled", {.body = bytes, .stallAt = 100'000}},
    };
    for (const auto& [what, reply] : cases) {
        // Each case gets a new counter, so its first request is turn 0 and gets the bad reply,
        // while a repeated request gets 404.
        server.handle(
            "/a.mp3", inTurn([&](std::size_t turn) { return turn == 0 ? reply : TestServer::Reply{.status = 404}; }));
        WatchedSound watched;
        watched.sound->load(server.url("/a.mp3"));
        watched.play(0);
        EXPECT_TRUE(loop.waitFor([&] { return watched.trace.count("ioError"); })) << what;
        // The wait above ends at the first error; this leaves time for a second one to show
        // itself.
        loop.pass(200ms);
        EXPECT_EQ(watched.trace.count("ioError"), 1) << what;
        EXPECT_EQ(watched.trace.lines().back(), "ioError") << what;
    }
}

} // namespace
