/*
 * Takes a player through loading, playing, pausing, stopping and changing items against scripted
 * servers and a clock that moves when told to. What the player announces is logged as short lines,
 * and most checks compare the lines since the last look. `take()` leaves out the "wait" and "go"
 * lines that `takeWithWaits()` includes, and both empty the log, whereas `count()` does not. The
 * origin records what was selected and requested, which shows work that no event reveals.
 */
#include "playback/base/ScriptedPlayer.h"
#include "playback/fixtures/Media.h"
#include "runtime/data/Xml.h"
#include "runtime/display/Stage.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace testing;
using runtime::Value;
using support::Delivery;
using support::ScriptedItem;

constexpr std::array DELIVERIES{Delivery::Rtmp, Delivery::Adaptive, Delivery::Mp4, Delivery::Mp3};

// The player meets this item with error 1031, whereas it steps over an advert without a word.
const Value UNPLAYABLE = Value::record({{"href", "nowhere"}});
const Value ADVERT = Value::record({{"kind", "advert"}});

Value playlistOf(runtime::List items)
{
    return Value::record({{"items", Value::list(std::move(items))}});
}

// Gives each `TEST_F` a world of its own. Tests that go through several cases use plain `TEST` and
// build a `ScriptedPlayer` per case, so that nothing carries over between them.
struct Player : Test, fixtures::ScriptedPlayer {};

TEST_F(Player, TakesAnItemFromItsPlaylistToItsEnd)
{
    load({{.durationS = 5, .captionsUrl = "http://text/p01.xml"}});
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("wait", "go", "loaded"));

    player->play();
    // Long enough for the item to start and to play out its 5 seconds.
    clock.advance(10s);

    EXPECT_THAT(events.takeWithWaits(),
        ElementsAre("wait", "go", "wait", "attempt first", "go", "started", "complete", "playlist complete"));
    EXPECT_EQ(events.itemInfo->transferFormat, "rtmp");
    EXPECT_EQ(events.itemInfo->captionsUrl, "http://text/p01.xml");
    EXPECT_EQ(events.itemInfo->mediatorIdentifer, "p01");
    EXPECT_EQ(events.metaData->cdn, "first");
    EXPECT_EQ(component(), nullptr);
}

TEST_F(Player, NamesTheFirstProgrammeOfAPlaylistAndMakesASessionIdOnce)
{
    support::Trace trace;
    player->addEventListener("onPlaylistLoaded",
        trace.listener([&](const DorvakBasePlaylistEvent& event) { trace.add(event.mediatorIdentifier); }));

    // The ident comes first in the list, yet the event must name p01, the programme after it.
    load({{.id = "ident", .kind = "ident"}, {}});
    const auto sessionId = player->getPlaylistOptions()->sessionID;
    // Passes the same options again, so the session id they already hold must stay. The later call
    // without options must lead to a new one.
    player->setPlaylist(
        *runtime::parseXml("<playlist><item kind='audio'><mediator identifier='p02'/></item></playlist>"), options);
    // The length of a UUID as text: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(sessionId.size(), 36u);
    EXPECT_EQ(options->sessionID, sessionId);

    player->setPlaylistObject(playlistOf({Value::record({{"vpid", "p03"}})}));
    EXPECT_THAT(trace.lines(), ElementsAre("p01", "p02", "p03"));
    EXPECT_NE(player->getPlaylistOptions()->sessionID, sessionId);
}

TEST_F(Player, AnnouncesAnEmptyLoadBeforeEachPlaylistError)
{
    player->setPlayOptions("");
    player->play();
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("wait"));

    // The "go" that heads the next list ends the wait that the empty options began.
    player->setPlayOptions("http://elsewhere.example/list.xml");
    player->play();
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("go", "wait", "go", "loaded nothing", "error 1001"));
    EXPECT_EQ(events.error->detail, "\n\nurl: ");

    load({});
    EXPECT_THAT(events.take(), ElementsAre("loaded", "loaded nothing", StartsWith("error 100")));

    // A load fault alone leaves the player willing to try.
    player->setPlayOptions("http://www.ordwyn.localhost/missing.xml");
    // Lets the load fault arrive before the two calls of `play`, which between them must bring
    // errors 1031 and 1032 just once.
    clock.settle();
    player->play(5);
    player->play();
    EXPECT_THAT(events.take(), ElementsAre("loaded nothing", "error 1002", "error 1031", "error 1032"));
}

TEST_F(Player, IgnoresCommandsThatItsStateDoesNotAllow)
{
    // Called in three states: with no playlist, with one loaded, and while the item is starting.
    // The first two must leave no event.
    const auto commandAllButPlay = [&] {
        player->pause();
        player->seekTo(5);
        player->snapToLive();
        player->stop();
    };
    commandAllButPlay();
    player->play();
    player->setPlaybackQuality(100);
    load();
    commandAllButPlay();
    EXPECT_THAT(events.take(), ElementsAre("loaded"));

    player->play();
    player->play();
    // The first `play()` is still under way here. The second one and these four commands may add
    // no more than a single error 2001, and must not stop the start.
    commandAllButPlay();
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("wait", "error 2001", "go"));

    clock.advance(2s);
    // The item already plays, so the time is ignored: no "seek" line follows, and there is still
    // one selection.
    player->play(30);
    EXPECT_THAT(events.take(), ElementsAre("attempt first", "started"));
    EXPECT_THAT(origin.selections(), ElementsAre("p01"));
}

TEST_F(Player, StartsAtTheGivenTimeUnlessTheItemIsLive)
{
    start({{}}, 30);
    EXPECT_NEAR(events.positionS, 31.5, 1);

    // Empties the record of requests, so that a seek from the first start cannot upset the check
    // below. Neither a start at 0.5 nor one at 30 in a live item may then ask for a seek.
    origin.media.takeRequests();
    start({{}}, 0.5);
    start({{.live = true}}, 30);
    EXPECT_THAT(origin.media.requests(), Not(Contains(StartsWith("seek"))));
    EXPECT_LT(events.positionS, 15);
    EXPECT_FALSE(events.itemInfo->canPause());
}

TEST_F(Player, ResumesWhereItPausedOrAtTheGivenTime)
{
    start({{}}, 30);
    // NaN stands for no given time, while 0 is a real one. So just the second of the three passes
    // seeks.
    for (const double startTimeS : {runtime::NaN, 0.0, runtime::NaN}) {
        player->pause();
        clock.advance(1s);
        player->play(startTimeS);
        clock.advance(1s);
    }

    EXPECT_THAT(
        events.take(), ElementsAre("paused", "resumed", "paused", "resumed", "seek 0", "sought", "paused", "resumed"));
    // Two seconds have played since the seek to 0, one in each of the last two passes.
    EXPECT_LT(events.positionS, 3);
}

TEST_F(Player, PlaysAStoppedItemFromItsStartWithoutANewSelection)
{
    start({{.delivery = Delivery::Adaptive}}, 30);
    player->stop();
    EXPECT_THAT(events.take(), ElementsAre("stopped false", "stopped true"));

    // The time is ignored after a stop: two seconds later the position is below 3, not near 45.
    player->play(45);
    clock.advance(2s);
    EXPECT_THAT(events.take(), ElementsAre("started"));
    EXPECT_LT(events.positionS, 3);
    EXPECT_THAT(origin.selections(), ElementsAre("p01"));
}

TEST_F(Player, WaitsWhileTheBufferIsEmpty)
{
    start({{.delivery = Delivery::Adaptive}});
    origin.adaptive.stream().runDry();
    clock.advance(1s);
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("wait"));

    origin.adaptive.stream().refill();
    clock.advance(1s);
    EXPECT_THAT(events.takeWithWaits(), ElementsAre("go"));
}

TEST_F(Player, PassesOnAStallOfALiveStream)
{
    start({{.delivery = Delivery::Adaptive, .live = true}});
    origin.adaptive.stream().stallLive();
    origin.adaptive.stream().resumeLive();

    EXPECT_THAT(events.take(), ElementsAre("live stall", "live resume"));
    EXPECT_TRUE(events.itemInfo->canPause());
}

TEST_F(Player, KeepsItsVolumeWithinBoundsAndAcrossAMute)
{
    // NaN is ignored, without an event, and the volume stays at its initial 7.
    player->setFloatVolume(runtime::NaN);
    EXPECT_EQ(events.total(), 0);
    EXPECT_EQ(player->volume(), 7u);

    // Whole steps run from 0 to 10, so 11 is cut to 10, which is 1.0. The other way the fraction
    // is dropped: 0.29 gives 2.9 and so 2.
    player->setVolume(11);
    EXPECT_EQ(player->floatVolume(), 1);
    player->setFloatVolume(0.29);
    EXPECT_EQ(player->volume(), 2u);

    start();
    player->setMute(true);
    // The repeated mute is announced as well, hence the count of 2, but it must not make 0 the
    // volume to return to.
    player->setMute(true);
    EXPECT_THAT(origin.media.audibleVolumes(), Each(0));
    EXPECT_EQ(events.count("volume 0"), 2);

    player->setMute(false);
    // The exact 0.29 comes back, not the 0.2 that the whole step would give.
    EXPECT_THAT(origin.media.audibleVolumes(), ElementsAre(0.29));
}

TEST(PlayerVolume, WrittenWhileConnectingIsKept)
{
    for (const auto delivery : DELIVERIES) {
        SCOPED_TRACE(static_cast<int>(delivery));
        fixtures::ScriptedPlayer world;
        // Sets the volume from within the event that announces the attempt, when the stream does
        // not play yet. A component that took its volume earlier and missed the change would fail
        // below.
        world.events.onLine = [&](const std::string& line) {
            if (line.starts_with("attempt"))
                world.player->setFloatVolume(0.25);
        };
        world.start({{.delivery = delivery}});

        EXPECT_EQ(world.player->floatVolume(), 0.25);
        EXPECT_GT(world.events.count("volume 0.25"), 0);
        if (delivery == Delivery::Adaptive)
            EXPECT_EQ(world.origin.adaptive.stream().settings().volume, 0.25);
        else
            EXPECT_THAT(world.origin.media.audibleVolumes(), ElementsAre(0.25));
    }
}

TEST_F(Player, KeepsThePicturesBoxWithoutMovingItself)
{
    EXPECT_EQ(std::tuple(player->width(), player->height()), std::tuple(640, 360));
    // The width loses its fraction, 320.7 becoming 320, while y keeps its own.
    player->setWidth(320.7);
    player->setY(12.5);

    EXPECT_EQ(std::tuple(player->x(), player->y(), player->width(), player->height()), std::tuple(0, 12.5, 320, 360));
    // The player reports y as 12.5, yet a point inside it maps to the stage as if it had not
    // moved.
    EXPECT_EQ(player->localToStage({1, 1}).y, 1);
}

TEST_F(Player, GivesEachComponentThePauseListAndAsksForThePolicyFileOnce)
{
    start();
    // The player works on this very list: the pause at 0 takes its entry out, and 30 is left for
    // later.
    const auto pauseAt = Value::list({0, 30}).asList();
    player->setPauseAt(pauseAt);
    load();
    player->play();
    clock.advance(2s);

    EXPECT_THAT(events.take(), Contains("paused"));
    EXPECT_THAT(*pauseAt, ElementsAre(30));
    // Two items have been started by now, with a single request for the policy file.
    EXPECT_THAT(http.urls(deployment.text("links.crossDomainPolicy")), SizeIs(1));
}

TEST_F(Player, TellsTheNextAdaptiveStreamThatTheWindowIsOutOfSight)
{
    const auto stage = runtime::make<runtime::Stage>();
    stage->addChild(player);
    // Set before there is any stream, so the stream has to learn of it when it is made.
    stage->noteThrottled(true);
    start({{.delivery = Delivery::Adaptive}});

    EXPECT_TRUE(origin.adaptive.stream().settings().throttled);
}

TEST(NextItem, IsSelectedAheadAndKeepsTheComponentOnlyWhereThatCanPlayIt)
{
    struct Case {
        ScriptedItem first;
        ScriptedItem second;
        bool keepsComponent;
    };
    using enum Delivery;
    // The component survives between two items of the same delivery for MP4 and adaptive, but not
    // from an adaptive item to a live one.
    const std::vector<Case> cases{
        {{.delivery = Mp4}, {.delivery = Mp4}, true},
        {{.delivery = Adaptive}, {.delivery = Adaptive}, true},
        {{.delivery = Adaptive}, {.delivery = Adaptive, .live = true}, false},
        {{.delivery = Rtmp}, {.delivery = Rtmp}, false},
        {{.delivery = Mp4}, {.delivery = Adaptive}, false},
        {{.delivery = Mp3}, {.delivery = Mp3}, false},
        {{.delivery = Mp3}, {.delivery = Mp4}, false},
        {{.delivery = Mp4}, {.delivery = Mp3}, false},
    };
    for (auto [first, second, keepsComponent] : cases) {
        SCOPED_TRACE(PrintToString(std::tuple(first.delivery, second.delivery, second.live)));
        // Keeps the delivery of the case and makes the item a 5-second ident, so that the change
        // comes soon. The loop takes copies for this reason.
        first = {.id = "ident", .kind = "ident", .delivery = first.delivery, .durationS = 5};
        fixtures::ScriptedPlayer world;
        world.start({first, second});
        const auto component = world.component();
        // The first item still plays, and the second is already selected.
        EXPECT_THAT(world.origin.selections(), ElementsAre("ident", "p01"));

        world.clock.advance(10s);
        EXPECT_THAT(world.events.take(), ElementsAre("complete", StartsWith("attempt first"), "started"));
        EXPECT_EQ(world.events.itemInfo->identifier, "p01");
        EXPECT_EQ(world.component() == component, keepsComponent);
        // The change itself must not select p01 a second time.
        EXPECT_THAT(world.origin.selections(), SizeIs(2));
    }
}

TEST_F(Player, SelectsTheNextItemAgainWhenTheEarlySelectionFailed)
{
    load({{.id = "ident", .kind = "ident", .durationS = 5}, {}});
    // Refuses p01 before playback starts, so that its early selection, made during the ident,
    // fails. That failure must stay silent, since p01 may be available when its turn comes.
    origin.refuseSelection("p01", "geolocation");
    player->play();
    clock.advance(2s);
    // Makes p01 available again while the ident still runs. The second p01 among the selections is
    // the new try.
    origin.publish();
    clock.advance(10s);

    EXPECT_THAT(
        events.take(), ElementsAre("loaded", "attempt first", "started", "complete", "attempt first", "started"));
    EXPECT_THAT(origin.selections(), ElementsAre("ident", "p01", "p01"));
}

TEST_F(Player, DoesNotSelectAgainWhatWasJustFoundUnplayable)
{
    // Here the selection of p01 succeeds but offers nothing playable. Asking again would give the
    // same answer, so p01 is selected once, unlike after a refused selection.
    start({{.id = "ident", .kind = "ident", .durationS = 5}, {.suppliers = {"akamai_hd"}}});
    clock.advance(10s);

    EXPECT_THAT(events.take(), ElementsAre("complete", "error 1031", "error 1032"));
    EXPECT_THAT(origin.selections(), ElementsAre("ident", "p01"));
}

TEST_F(Player, ReportsAFailedSelectionAndCanTryAgain)
{
    load();
    origin.refuseSelection("p01", "geolocation");
    player->play();
    clock.advance(1s);
    EXPECT_THAT(events.take(), ElementsAre("loaded", "error 1019", "error 1024"));
    EXPECT_EQ(events.error->detail, "\n\n1019");

    // The failure must not be final: once the origin serves the item, another `play()` starts it
    // without a new load.
    origin.publish();
    player->play();
    clock.advance(2s);
    EXPECT_THAT(events.take(), ElementsAre("attempt first", "started"));
}

TEST_F(Player, ConnectsWithTheTokenThatWasIssuedForAnInlineItem)
{
    origin.cdn("first").serves();
    http.answerPrefix("http://" + deployment.text("hosts.tokenIssuing"), {.body = fixtures::tokenXml("pass=1")});
    // The media stands in the playlist itself, so the player needs a token and no selection. The
    // token's text has to turn up in the connect request.
    const auto playlist = "<playlist><item kind='programme'><media kind='video' type='video/mp4'>"
                          "<connection supplier='akamai' tokenIssuer='allowUk' identifier='mp4:a.mp4' server='"
        + origin.hostOf("first") + "'/></media></item></playlist>";
    player->setPlaylist(*runtime::parseXml(playlist), options);
    player->play();
    clock.advance(2s);

    EXPECT_THAT(events.take(), ElementsAre("loaded", "attempt akamai", "started"));
    EXPECT_THAT(origin.media.requests(), Contains(AllOf(StartsWith("connect"), HasSubstr("pass=1"))));
}

TEST_F(Player, StepsOverAHundredThousandAdverts)
{
    options->enableStatsReporting = false;
    origin.publish();
    // So many that a player which called itself once per skipped item could run out of stack.
    runtime::List items(100'000, ADVERT);
    items.push_back(Value::record({{"vpid", "p01"}}));
    player->setPlaylistObject(playlistOf(items), options);
    player->play();
    clock.advance(2s);

    EXPECT_THAT(events.take(), ElementsAre("loaded", "attempt first", "started"));
}

TEST_F(Player, StepsOverAnyNumberOfUnplayableItemsAndGivesUpOnce)
{
    options->enableStatsReporting = false;
    player->setPlaylistObject(playlistOf(runtime::List(20'000, UNPLAYABLE)), options);
    player->play();
    // Each item has its own error, but giving up is announced once for the whole list.
    EXPECT_EQ(events.count("error 1031"), 20'000);
    EXPECT_EQ(events.count("error 1032"), 1);

    events.take();
    // With an advert at the end, the player still steps past it, completes the playlist, and then
    // reports that nothing could be played.
    player->setPlaylistObject(playlistOf({UNPLAYABLE, ADVERT}), options);
    player->play();
    EXPECT_THAT(events.take(), ElementsAre("loaded", "error 1031", "playlist complete", "error 1032"));
}

} // namespace

} // namespace playback
