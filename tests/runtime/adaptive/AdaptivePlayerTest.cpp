#include "runtime/adaptive/Viewer.h"
#include "runtime/media/adaptive/Manifest.h"
#include "runtime/media/adaptive/MediaFactory.h"
#include "support/ScriptedAdaptive.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace {

using namespace runtime;
using testing::ElementsAre;
using testing::IsEmpty;

class AdaptivePlayerTest : public testing::Test, public Viewer {
protected:
    void startPlaying()
    {
        play("http://cdn/a.f4m");
        clock.advance(1s);
        trace.take();
    }

    support::VirtualTime clock;
    support::ScriptedAdaptive adaptive;
};

TEST_F(AdaptivePlayerTest, NotifiesOnALaterTurnAndNeverRepeatsAState)
{
    startPlaying();
    player->play();
    player->pause();
    player->pause();
    player->play();
    player->setVolume(1);
    player->setMuted(false);
    player->setMuted(true);
    EXPECT_THAT(trace.lines(), IsEmpty());

    clock.settle();
    EXPECT_THAT(
        trace.take(), ElementsAre("play Paused", "Paused", "play Playing", "Playing", "volumeChange", "mutedChange"));
}

TEST_F(AdaptivePlayerTest, JoinsSeeksThatOverlap)
{
    startPlaying();
    player->seek(10);
    clock.advance(50ms);
    player->seek(20);
    EXPECT_EQ(player->currentTime(), 20);
    once("seeking-", [&] { player->seek(30); });
    clock.advance(1s);

    EXPECT_THAT(trace.take(),
        ElementsAre(
            "seeking+", "buffering+", "Buffering", "seeking-", "seeking+", "seeking-", "buffering-", "Playing"));
}

TEST_F(AdaptivePlayerTest, RefusesImpossibleSeeksAndCaps)
{
    EXPECT_FALSE(player->canPlay());
    EXPECT_THROW(player->setMaxAllowedIndex(0), std::out_of_range);
    startPlaying();

    EXPECT_TRUE(player->canSeekTo(60));
    for (const double time : {NaN, -1.0, 60.1})
        EXPECT_FALSE(player->canSeekTo(time)) << time;
    EXPECT_EQ(player->maxAllowedIndex(), 2);
    EXPECT_THROW(player->setMaxAllowedIndex(3), std::out_of_range);
    EXPECT_THROW(player->setMaxAllowedIndex(-1), std::out_of_range);
}

TEST_F(AdaptivePlayerTest, FallsSilentWhenAListenerTakesTheMediaAway)
{
    startPlaying();
    once("complete", [&] { player->setMedia(nullptr); });
    clock.advance(70s);

    EXPECT_THAT(trace.take(), ElementsAre("complete"));
    EXPECT_TRUE(adaptive.stream().closed());
    EXPECT_TRUE(clock.idle());
}

TEST_F(AdaptivePlayerTest, LoopsWithoutAWord)
{
    player->setLoop(true);
    startPlaying();
    clock.advance(70s);

    EXPECT_THAT(trace.take(), IsEmpty());
    EXPECT_NEAR(player->currentTime(), 11, 0.5);
}

TEST(MediaFactory, MakesElementsOnlyForWhatItsLoadersAccept)
{
    MediaFactory factory;
    factory.addItem("manifest", std::make_shared<ManifestLoader>());
    factory.addItem("stream", std::make_shared<HttpStreamingLoader>());
    const auto elementFor = [&](const char* url) {
        return factory.createMediaElement(std::make_shared<MediaResource>(url));
    };

    EXPECT_TRUE(elementFor("http://cdn/a.F4M?token=x.y"));
    EXPECT_FALSE(elementFor("http://cdn/a.mp4?name=a.f4m"));

    const auto described = std::make_shared<MediaResource>("http://cdn/a");
    described->setManifest(std::make_shared<Manifest>());
    EXPECT_TRUE(factory.createMediaElement(described));
}

} // namespace
