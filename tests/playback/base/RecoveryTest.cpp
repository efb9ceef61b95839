/*
 * Scripts lost streams, missing files, outages and listeners that call back into the player, all
 * on a clock that the tests advance themselves. The earlier tests start a play, upset one part of
 * the origin, advance the clock and compare the lines taken since. The later ones run one long,
 * eventful play again and again, and intrude at event 0, 1, 2 and so on until the play has no
 * event of that number. Order matters throughout, because taking the lines also clears them for
 * the next comparison.
 */
#include "playback/base/ScriptedPlayer.h"

#include <gmock/gmock.h>

#include <set>

namespace playback {

namespace {

using namespace testing;
using runtime::MediaError;
using support::Delivery;

struct Recovery : Test, fixtures::ScriptedPlayer {
    // The tests below see this failure as error 4025, where a dropped connection gives 3011.
    void loseAdaptiveStream() { origin.adaptive.stream().fail(MediaError::StreamNotFound); }
};

TEST_F(Recovery, CarriesOnFromTheLastPositionAtTheNextSupplier)
{
    // The inner braces are one item with the default values, which appears as p01 with "first" as
    // its first supplier. The lines of the start itself are already gone when the test takes its
    // own.
    start({{}}, 30);
    origin.cdn("first").sendStreamStatus(runtime::status::PLAY_FAILED);
    clock.advance(2s);

    EXPECT_THAT(events.takeWithWaits(), ElementsAre(StartsWith("error 30"), "wait", "go", "started"));
    EXPECT_EQ(events.metaData->cdn, "second");
    // The play began at 30, so 31 to 35 means it carried on. A restart from zero would stand at
    // about 2.
    EXPECT_NEAR(events.positionS, 33, 2);
}

TEST_F(Recovery, MovesToTheNextItemWhenNoSupplierIsLeft)
{
    // The ident has one supplier, so its refusal leaves no other to try, and error 3008 comes
    // before the next item's attempt. This uses load, since the lines from "loaded" on are part of
    // the expectation.
    load({{.id = "ident", .kind = "ident", .suppliers = {"third"}}, {}});
    origin.cdn("third").refuses();
    player->play();
    clock.advance(60s);

    EXPECT_THAT(events.take(),
        ElementsAre("loaded", "attempt third", StartsWith("error 30"), "error 3008", "attempt first", "started"));
    EXPECT_THAT(origin.selections(), ElementsAre("ident", "p01"));
}

TEST_F(Recovery, WaitsForTheNetworkBeforeItFailsOver)
{
    start({{}}, 30);
    origin.setNetworkUp(false);
    origin.cdn("first").drop();
    clock.advance(10s);
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("error 3011", "wait"));

    origin.setNetworkUp(true);
    clock.advance(4s);
    // The first "go" closes the wait of the outage. The "wait" and "go" after it are the pair that
    // a plain failover shows in the first test.
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("network up", "go", "wait", "go", "started"));
    EXPECT_EQ(events.metaData->cdn, "second");
}

TEST_F(Recovery, APlayAtTheMomentTheNetworkReturnsIsNotRefused)
{
    start();
    events.onLine = [&](const std::string& line) {
        if (line == "network up")
            player->play();
    };
    origin.cdn("first").drop();
    clock.advance(5s);

    EXPECT_THAT(events.take(), ElementsAre("error 3011", "network up", "started"));
}

TEST_F(Recovery, AnAdaptiveItemAfterAnRtmpOneSurvivesALoss)
{
    start({{.id = "ident", .kind = "ident", .durationS = 3}, {.delivery = Delivery::Adaptive}});
    // The ident lasts 3 s, so after 10 s the adaptive item is playing. The lines up to there are
    // dropped.
    clock.advance(10s);
    events.take();
    loseAdaptiveStream();
    clock.advance(5s);

    EXPECT_THAT(events.take(), ElementsAre("error 4025", "network up", "started"));
}

TEST_F(Recovery, ReconnectsAPausedStreamAtTheNextPlayUnlessItIsLostAgainAtOnce)
{
    start({{}}, 30);
    const auto pauseAndLose = [&] {
        player->pause();
        clock.advance(1s);
        origin.cdn("first").drop();
        clock.advance(5s);
    };

    pauseAndLose();
    // No "started" follows while the stream is paused. It takes the play below to reconnect, and
    // the supplier stays the same.
    EXPECT_THAT(events.take(), ElementsAre("paused", "error 3011", "network up"));
    player->play();
    clock.advance(2s);
    EXPECT_THAT(events.take(), ElementsAre("started"));
    EXPECT_EQ(events.metaData->cdn, "first");
    EXPECT_GT(events.positionS, 30);

    // This loss comes about 3 s after the reconnection, 2 of play and 1 of pause. Now the player
    // moves to the second supplier and starts without being asked.
    pauseAndLose();
    EXPECT_THAT(events.take(), ElementsAre("paused", "error 3011", "network up", "started"));
    EXPECT_EQ(events.metaData->cdn, "second");
}

TEST_F(Recovery, RefusesToPlayAStreamUntilALongOutageIsOver)
{
    start({{}}, 30);
    origin.setNetworkUp(false);
    origin.cdn("first").drop();
    clock.advance(65s);
    player->play();
    // The first 3025 ends the wait for the network, the second answers the play that was called
    // while it was still down.
    EXPECT_THAT(events.take(), ElementsAre("error 3011", "error 3025", "error 3025"));

    origin.setNetworkUp(true);
    clock.advance(5s);
    EXPECT_THAT(events.take(), ElementsAre("network up"));
    player->play();
    clock.advance(2s);
    EXPECT_THAT(events.take(), ElementsAre("started"));
    // After so long an outage the play begins anew: 2 s later the position is below 3, not above
    // 30.
    EXPECT_LT(events.positionS, 3);
}

TEST_F(Recovery, PlaysAndFailsOverAgainAfterAMinuteWithoutAdaptiveHttp)
{
    start({{.delivery = Delivery::Adaptive}}, 30);
    origin.setNetworkUp(false);
    loseAdaptiveStream();
    clock.advance(61s);
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("error 4025", "wait", "error 3025", "go"));

    // The network has not been set up again, yet play is accepted once the wait of a minute is
    // over, and it begins from the start.
    player->play();
    clock.advance(2s);
    EXPECT_THAT(events.take(), ElementsAre("started"));
    EXPECT_LT(events.positionS, 3);

    origin.adaptive.stream().fail(MediaError::ManifestInvalid);
    clock.advance(2s);
    EXPECT_THAT(events.take(), Contains("started"));
    EXPECT_THAT(origin.adaptive.stream().url(), HasSubstr(origin.hostOf("second")));
}

TEST_F(Recovery, ANewSessionForgetsTheOutageOfTheLast)
{
    start({{.delivery = Delivery::Adaptive}});
    origin.setNetworkUp(false);
    loseAdaptiveStream();
    clock.advance(5s);
    events.take();

    load({{.durationS = 600}});
    origin.cdn("first").lacks("p01-800.mp4");
    player->play();
    // 70 s is longer than the wait of a minute, so a wait left over from the old session would put
    // error 3025 in the list. The item lasts 600 s and can't complete meanwhile.
    clock.advance(70s);
    EXPECT_THAT(events.take(), ElementsAre("loaded", "attempt first", "error 3003", "started"));
}

TEST_F(Recovery, OnlyReportsAFailedRenewalButLeavesASupplierThatWasNotRenewed)
{
    start({{.durationS = 3600, .authLifeS = 1400}});
    // The renewal, due within the 1402 s, now offers the second supplier alone, so the player has
    // to leave the first.
    origin.publish({{.durationS = 3600, .suppliers = {"second"}, .authLifeS = 1400}});
    clock.advance(1402s);
    EXPECT_THAT(events.take(), ElementsAre("started"));
    EXPECT_EQ(events.metaData->cdn, "second");

    origin.answerSelection("p01", {.status = 500});
    clock.advance(1402s);
    EXPECT_THAT(events.take(), ElementsAre("error 1030"));
    // Two spans of 1402 s make 2804, so a position above 2790 shows that the failed renewal didn't
    // interrupt the play.
    EXPECT_GT(events.positionS, 2790);
}

TEST_F(Recovery, SwitchesUpOnlyWhenTheOptionsAllow)
{
    const support::ScriptedItem ladder{.durationS = 600, .kbps = {400, 800, 1500}};
    options->enableBitrateSwitching = false;
    start({ladder});
    clock.advance(60s);
    EXPECT_THAT(origin.media.takeRequests(), Not(Contains(StartsWith("switch"))));

    options->enableBitrateSwitching = true;
    start({ladder});
    clock.advance(60s);
    EXPECT_THAT(origin.media.takeRequests(), Contains("switch mp4:p01-1500.mp4"));
}

TEST_F(Recovery, WarnsOfALinkThatIsTooSlowForTheLowestRung)
{
    // 450 is still above the lowest rung of 400, so the warning is expected while the margin is
    // merely thin.
    origin.cdn("first").setLinkKbps(450);
    start({{.durationS = 600, .kbps = {400, 800}}});
    clock.advance(60s);

    EXPECT_THAT(events.take(), Contains("error 2004"));
}

TEST_F(Recovery, StartsTheNextPlaylistAtTheBitrateThatIsKnownToPlay)
{
    // This item has a single bitrate, so playing it shows that 1500 works. The next playlist then
    // begins on that rung instead of a lower one.
    start({{.id = "earlier", .kbps = {1500}}});
    start({{.kbps = {400, 800, 1500}}});
    EXPECT_THAT(origin.media.takeRequests(), Contains("play mp4:p01-1500.mp4"));
}

/// A play with something of everything, which calls `intrude` inside its event of the given number.
class Intrusion : public fixtures::ScriptedPlayer {
public:
    using Action = std::function<void(Intrusion&)>;

    /// False when the play has fewer events.
    bool playAndIntrudeAt(Delivery delivery, int turn, const Action& intrude)
    {
        int seen = 0;
        events.onLine = [&](const std::string& line) {
            // The order of the tests matters: seen goes up for lines that pass the filter alone.
            // With turn 2, the third such line is the one that triggers.
            if (intruded || !isWorthATurn(line) || seen++ != turn)
                return;
            // Set before the action, because lines that the action raises come back into this
            // listener and must pass straight through.
            intruded = true;
            intrudedAt = line;
            intrude(*this);
        };
        playEventfully(delivery);
        // The listener refers to the local seen, so it has to be removed before this method
        // returns.
        events.onLine = nullptr;
        return intruded;
    }

    bool intruded = false;
    std::string intrudedAt;

private:
    bool isWorthATurn(const std::string& line) const
    {
        // Progress and info repeat throughout a play, and each turn costs a whole play, so their
        // first two lines stand for the rest.
        return (line != "progress" && line != "info") || events.count(line) <= 2;
    }

    void playEventfully(Delivery delivery)
    {
        // Trouble is built in: the first item is refused, the ident's file is missing at its first
        // supplier, and the last item has three suppliers so that it can outlive a loss.
        const auto url = origin.publish({{.id = "refused"}, {.id = "ad", .kind = "advert"},
            {.id = "ident", .kind = "ident", .delivery = delivery, .durationS = 3},
            {.delivery = delivery, .durationS = 20, .suppliers = {"first", "second", "third"}}});
        origin.refuseSelection("refused", "geolocation");
        origin.cdn("first").lacks("ident-800.mp4");

        // Each step pairs an action with the time that passes after it. A span of 0s puts two
        // actions at the same moment, such as the network going down and the stream being lost.
        // The 61s exceed the wait for the network.
        const std::vector<std::pair<std::function<void()>, runtime::Seconds>> script{
            {[&] { player->setPlayOptions(url, options); }, 1s},
            {[&] { player->play(); }, 6s},
            {[&] { player->pause(); }, 1s},
            {[&] { player->play(10); }, 1s},
            {[&] { player->setMute(true); }, 0s},
            {[&] { loseStream(delivery); }, 4s},
            {[&] { player->stop(); }, 1s},
            {[&] { player->play(); }, 1s},
            {[&] { origin.setNetworkUp(false); }, 0s},
            {[&] { loseStream(delivery); }, 61s},
            {[&] { origin.setNetworkUp(true); }, 3s},
            {[&] { player->play(); }, 1s},
            {[&] { player->seekTo(18); }, 5s},
        };
        for (const auto& [action, span] : script) {
            // After the intrusion the remaining actions are skipped but the clock still runs, so a
            // timer left by the old session would go off and be noticed.
            if (!intruded)
                action();
            clock.advance(span);
        }
        clock.advance(130s);
    }

    void loseStream(Delivery delivery)
    {
        if (delivery == Delivery::Adaptive)
            return origin.adaptive.stream().fail(MediaError::StreamNotFound);
        // Both are dropped, so it doesn't matter which of the two is serving the item.
        for (const auto* supplier : {"second", "third"})
            origin.cdn(supplier).drop();
    }
};

class ReEntry : public TestWithParam<Delivery> {
protected:
    /// After `end`, the session must neither be heard of nor ask for anything.
    static void expectEachEventCanEndTheSession(const Intrusion::Action& end)
    {
        std::set<std::string> reached;
        // Each turn needs a fresh play. If a play had 40 countable events, turns 0 to 39 would
        // intrude and turn 40 would leave the loop.
        for (int turn = 0;; ++turn) {
            Intrusion play;
            std::size_t requests = 0;
            int events = 0;
            const bool intruded = play.playAndIntrudeAt(GetParam(), turn, [&](Intrusion&) {
                // Requests are counted before the ending and events after it: the ending itself
                // may not send a request, while lines raised during it are let through.
                requests = play.origin.requestCount();
                end(play);
                events = play.events.total();
            });
            if (!intruded)
                break;

            SCOPED_TRACE("event " + std::to_string(turn) + ", " + play.intrudedAt);
            reached.insert(play.intrudedAt);
            EXPECT_EQ(play.origin.requestCount(), requests);
            EXPECT_EQ(play.events.total(), events);
            EXPECT_THAT(play.origin.media.audibleVolumes(), IsEmpty());
        }
        // Guards against passing for want of events: the turns must have reached these kinds of
        // line.
        EXPECT_THAT(reached,
            IsSupersetOf({"loaded", "error 1019", "item ident", "item p01", "paused", "resumed", "sought", "volume 0",
                "stopped true", "report", "progress", "playlist complete"}));
        // A file has arrived whole long before its server is lost.
        if (GetParam() == Delivery::Rtmp || GetParam() == Delivery::Adaptive) {
            EXPECT_THAT(reached, IsSupersetOf({"network up", "error 3025"}));
        }
    }
};

TEST_P(ReEntry, AListenerMayDestroyAndDropThePlayer)
{
    expectEachEventCanEndTheSession([](Intrusion& play) { runtime::release(play.player); });
}

TEST_P(ReEntry, AListenerMayStartAnotherSession)
{
    expectEachEventCanEndTheSession([](Intrusion& play) {
        const auto silent = std::make_shared<PlaylistOptions>();
        // A report by the new session would raise the request count that the helper compares.
        silent->enableStatsReporting = false;
        play.player->setPlayOptions("", silent);
    });
}

TEST_P(ReEntry, AListenerMayPlayAnotherPlaylistToItsEnd)
{
    for (int turn = 0;; ++turn) {
        Intrusion play;
        const auto playAnother = [&](Intrusion&) {
            // The supplier "fourth" occurs nowhere in the first playlist, so its attempt can't be
            // mistaken for one by the old session.
            play.origin.publish({{.id = "other", .durationS = 3, .suppliers = {"fourth"}}});
            const auto items = runtime::Value::list({runtime::Value::record({{"vpid", "other"}})});
            play.player->setPlaylistObject(runtime::Value::record({{"items", items}}), play.options);
            // Drops the old session's lines together with the new "loaded", so the comparison
            // starts at the second play.
            play.events.take();
            play.player->play();
        };
        if (!play.playAndIntrudeAt(GetParam(), turn, playAnother))
            break;
        EXPECT_THAT(play.events.take(), ElementsAre("attempt fourth", "started", "complete", "playlist complete"))
            << "event " << turn << ", " << play.intrudedAt;
    }
}

TEST_P(ReEntry, AListenersPlayNeverLeavesTwoStreamsPlaying)
{
    for (int turn = 0;; ++turn) {
        Intrusion play;
        std::size_t mostAudible = 0;
        support::Trace trace;
        play.player->addEventListener("onProgress", trace.listener([&] {
            const auto adaptive = std::ranges::count_if(
                play.origin.adaptive.streams(), [](const auto& stream) { return !stream->closed(); });
            // Sampled at each progress event: audible media streams plus adaptive streams that are
            // still open. The maximum is kept, so even a brief overlap shows.
            mostAudible = std::max(mostAudible, play.origin.media.audibleVolumes().size() + adaptive);
        }));
        if (!play.playAndIntrudeAt(GetParam(), turn, [&](Intrusion&) { play.player->play(); }))
            break;
        EXPECT_LE(mostAudible, 1u) << "event " << turn << ", " << play.intrudedAt;
        EXPECT_EQ(play.events.count("loaded"), 1) << "event " << turn << ", " << play.intrudedAt;
    }
}

INSTANTIATE_TEST_SUITE_P(Deliveries, ReEntry, Values(Delivery::Rtmp, Delivery::Adaptive, Delivery::Mp4, Delivery::Mp3));

} // namespace

} // namespace playback
