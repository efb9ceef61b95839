/*
 * Runs the whole player against a scripted origin on a virtual clock and watches it as a host page
 * would: commands go in, and events, payloads and states come out. The tests go from plain
 * playback over loading, picture size and the gates for guidance and embedding to errors and live
 * streams. The last group lets the host destroy, drop or reload the player from inside one of its
 * own events. Order matters in many tests, because taking the trace or the states empties them for
 * the next check.
 */
#include "playback/base/DorvakBaseEvents.h"
#include "playback/model/PlaylistOptions.h"
#include "player/beacons/StatsLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/facade/Dorvakplayer.h"
#include "player/fixtures/FacadeTest.h"
#include "player/kit/ObservableSprite.h"
#include "player/loaders/VantorLoader.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/MediaInfo.h"
#include "player/records/Options.h"
#include "player/records/Playlist.h"
#include "player/records/StatsData.h"
#include "player/records/TimeData.h"
#include "player/records/UIinfo.h"

namespace player {
namespace {

using namespace testing;
using runtime::Rectangle;
using runtime::Value;
using support::Delivery;
using support::ScriptedItem;
using Context = ApplicationContext;

const ScriptedItem GUIDED{.id = "guided", .extraXml = "<guidance id='V1'>Strong language</guidance>"};
constexpr std::string_view EMBED_RIGHTS = "<rights><right name='embed'>allowed</right></rights>";

Value switchedOn(std::string_view key = "enabled")
{
    return Value::record({{key, true}});
}

struct Facade : FacadeTest {
    void loadObject(const Value& options = nullptr)
    {
        // The file server has to be answering before the object that points at it is loaded.
        origin.cdn("files").serves();
        const auto items = Value::list({Value::record({{"href", "http://" + origin.hostOf("files") + "/clip.mp4"}})});
        facade->loadPlaylistObject(Value::record({{"items", items}, {"embedRights", "allowed"}}), options);
    }

    void pauseAt(runtime::List times) { store().setData(Context::PAUSE_TIMES, Value::list(std::move(times)).asList()); }
    auto libraryOptions() const { return facade->player()->getPlaylistOptions(); }
};

using Playing = Facade;

TEST_F(Playing, TellsTheHostOfEveryStepFromRequestToEnd)
{
    request(origin.publish({{.durationS = 10}}), {{"autoPlay", true}});
    clock.advance(12s);

    // Although timeupdate is sent as well, it is left out of this list. Its last payload is
    // checked below.
    EXPECT_THAT(trace.take(),
        ElementsAre("abort", "playlistLoading", "waiting", "playlistLoaded", "waiting", "volumechange",
            "loadedmetadata", "mediaItemChanged", "canplay", "canplaythrough", "playing", "ended", "playlistEnded"));
    EXPECT_THAT(states.take(), ElementsAre("INITIALISING", "READY", "WAITING", "PLAYING", "STOPPED", "FULLY_STOPPED"));
    EXPECT_EQ(payloadOf("playing")["identifier"], "p01");
    EXPECT_NEAR(payloadOf("timeupdate")["currentTime"].toNumber(), 10, 0.3);

    // After FULLY_STOPPED a toggle plays the item again without a new load.
    facade->toggle();
    clock.advance(1s);
    EXPECT_EQ(state(), "PLAYING");
}

struct EachDelivery : Facade, WithParamInterface<Delivery> {};
INSTANTIATE_TEST_SUITE_P(
    Facade, EachDelivery, Values(Delivery::Rtmp, Delivery::Adaptive, Delivery::Mp4, Delivery::Mp3));

TEST_P(EachDelivery, PausesSeeksAndStops)
{
    startPlaying({.delivery = GetParam()});
    clock.advance(5s);
    call("pause");
    clock.advance(1s);
    const double pausedAt = currentTime();
    clock.advance(3s);
    EXPECT_EQ(state(), "PAUSED");
    // The time is read one second after the command, and it must not move in the three seconds
    // that follow.
    EXPECT_EQ(currentTime(), pausedAt);
    EXPECT_EQ(trace.count("pause"), 1);

    call("play");
    clock.advance(1s);
    // The target 0 is included because it has to count as a real position and not as an absent
    // argument.
    for (const double target : {30, 0}) {
        trace.take();
        call("currentTime", target);
        // The new time is reported at once, before the stream has got there.
        EXPECT_EQ(currentTime(), target);
        clock.advance(2s);
        EXPECT_EQ(trace.count("seeking"), 1);
        EXPECT_EQ(trace.count("seeked"), 1);
        EXPECT_EQ(state(), "PLAYING");
        // Two seconds after the seek between 0.9 and 2.1 seconds may have been played, which
        // leaves room for each delivery's own waiting time.
        EXPECT_NEAR(currentTime(), target + 1.5, 0.6);
    }

    call("stop");
    EXPECT_EQ(state(), "STOPPED");
    clock.advance(500ms);
    // Stopping takes two steps: STOPPED comes at once, and FULLY_STOPPED follows within half a
    // second.
    EXPECT_EQ(state(), "FULLY_STOPPED");
    EXPECT_FALSE(store().getData(Context::AUTO_PLAY));
    EXPECT_THAT(origin.media.audibleVolumes(), IsEmpty());
}

TEST_F(Playing, FollowsTheVolumeOfHostAndControls)
{
    startPlaying();
    // Strings are accepted for both volume and muted, unmuting brings back the last volume of 0.4,
    // and a volume call without a value means 0.
    const std::pair<std::function<void()>, double> steps[]{
        {[&] { call("volume", "0.4"); }, 0.4},
        {[&] { call("muted", "true"); }, 0},
        {[] { SimpleEventBus::dispatchEvent(VolumeEvent(VolumeEvent::UNMUTE)); }, 0.4},
        {[] { SimpleEventBus::dispatchEvent(VolumeEvent(VolumeEvent::CHANGE, 0.9)); }, 0.9},
        {[&] { call("volume"); }, 0},
    };
    for (const auto& [step, volume] : steps) {
        step();
        EXPECT_EQ(payloadOf("volumechange"), volume);
        EXPECT_THAT(origin.media.audibleVolumes(), Each(volume));
    }
}

TEST_F(Playing, HoldsPauseAndStopBackUntilTheWaitEnds)
{
    load();
    call("play");
    call("pause");
    clock.advance(1s);
    // The pause came during WAITING, so it is kept until playback has begun. PLAYING therefore
    // shows up before PAUSED.
    EXPECT_THAT(states.take(), ElementsAre("WAITING", "PLAYING", "PAUSED"));

    call("currentTime", 20);
    call("stop");
    clock.advance(2s);
    // From a pause, the seek opens a new wait. The stop that is given during it takes effect
    // afterwards and ends in PAUSED, not in FULLY_STOPPED.
    EXPECT_THAT(states.take(), ElementsAre("WAITING", "STOPPED", "PAUSED"));
}

TEST_F(Playing, StartsAtTheOptionsTimeOnceAndAtASeekFromRest)
{
    load({.durationS = 40}, {{"startTime", 30}});
    facade->playFromCta();
    clock.advance(2s);
    EXPECT_EQ(trace.lines().front(), "userPlay");
    EXPECT_NEAR(currentTime(), 31.5, 0.6);

    clock.advance(10s);
    // The first play began at 30 and has run past the end at 40. The start time is used up by now,
    // so this one begins at 0.
    facade->playFromCta();
    clock.advance(2s);
    EXPECT_NEAR(currentTime(), 1.5, 0.6);

    load({}, {{"autoPlay", false}});
    // With nothing playing yet, a seek request also starts playback, at the requested time.
    SimpleEventBus::dispatchEvent(SeekRequestEvent(20));
    clock.advance(2s);
    EXPECT_NEAR(currentTime(), 21.5, 0.6);
}

TEST_F(Playing, PausesAtEachGivenTimeUntilAReload)
{
    // The times need not be sorted. They are set before the first load, which keeps them.
    pauseAt({5, 0, 9});
    load({}, {{"autoPlay", true}});
    EXPECT_EQ(state(), "PAUSED");
    EXPECT_EQ(heard["canplay"], 1);
    // A pause time of 0 holds the item before it starts: the host hears that it can play, but
    // neither playing nor pause.
    EXPECT_EQ(heard["playing"] + heard["pause"], 0);

    call("play");
    clock.advance(8s);
    EXPECT_EQ(state(), "PAUSED");
    EXPECT_EQ(heard["pause"], 1);
    EXPECT_NEAR(currentTime(), 5.15, 0.2);
    // A time is removed once it has been used, so only 9 is left after the pauses at 0 and 5.
    EXPECT_THAT(*store().getData(Context::PAUSE_TIMES), ElementsAre(9));

    startPlaying();
    clock.advance(12s);
    // The reload has dropped the 9, and playback runs past it.
    EXPECT_EQ(state(), "PLAYING");
}

using Loading = Facade;

TEST_F(Loading, AbortsAllButAPendingLoadAndResetsOnlyForLaterOnes)
{
    store().setData(Context::SUBTITLES_HREF, "early");
    request(origin.publish());
    // The first load keeps what the host put into the store beforehand. The second one clears it.
    EXPECT_EQ(store().getData(Context::SUBTITLES_HREF), "early");
    request(origin.publish());
    EXPECT_EQ(store().getData(Context::SUBTITLES_HREF), "");
    clock.advance(1s);
    // The second request replaces a load that is still pending, so there is no second abort and
    // only one playlistLoaded.
    EXPECT_THAT(trace.take(), ElementsAre("abort", "playlistLoading", "playlistLoading", "playlistLoaded"));

    loadObject();
    EXPECT_EQ(state(), "READY");
    // An object needs no request, so the state is READY at once, but the host is told only after 5
    // ms.
    clock.advance(4ms);
    EXPECT_THAT(trace.take(), ElementsAre("abort"));
    clock.advance(1ms);
    EXPECT_THAT(trace.take(), ElementsAre("playlistLoaded"));
}

TEST_F(Loading, AFirstObjectPlaysWithoutOptions)
{
    loadObject();
    facade->playFromCta();
    clock.advance(1s);

    EXPECT_EQ(state(), "PLAYING");
    EXPECT_NE(facade->options(), nullptr);
    // A playlist that came as an object has no URL of its own and reports this fixed text instead.
    EXPECT_EQ(facade->playlistURL(), "PLAYLIST_IS_OBJECT");
    EXPECT_EQ(facade->playlistObject()["playlist"]["assetIdentifier"], "0");
}

TEST_F(Loading, AFailedPlaylistGivesTheErrorAndThenAnEmptyPlaylist)
{
    request(origin.publish() + "-missing");
    clock.advance(1s);

    // After the error the host still gets a playlistLoaded, with no items in it, and the state
    // remains ERROR.
    EXPECT_THAT(trace.take(), ElementsAre("abort", "playlistLoading", "error 1002", "playlistLoaded"));
    EXPECT_THAT(*payloadOf("playlistLoaded")["playlist"]["items"].asList(), IsEmpty());
    EXPECT_EQ(state(), "ERROR");
}

TEST_F(Loading, AReloadKeepsTheSettingsButNotTheSessionOrAHeldCommand)
{
    load({}, {{"sessionID", "given"}, {"siteID", "news"}});
    EXPECT_EQ(libraryOptions()->sessionID, "given");
    call("play");
    // This pause is held back by the wait. If it outlived the reload, the state below would be
    // PAUSED.
    call("pause");

    facade->loadPlaylist(facade->playlistURL(), true);
    clock.advance(1s);

    EXPECT_EQ(state(), "PLAYING");
    EXPECT_EQ(libraryOptions()->siteID, "news");
    // A reload makes a session ID of its own, neither the given one nor the fallback, and the
    // facade and the library have to agree on it.
    EXPECT_THAT(libraryOptions()->sessionID, Not(AnyOf("given", "unknown", "")));
    EXPECT_EQ(facade->options()->sessionID, libraryOptions()->sessionID);
}

TEST_F(Loading, KeepsTheLaunchsTrackingSwitch)
{
    StatsLogger::init(runtime::make<VantorLoader>(), std::make_shared<StatsData>(switchedOn("noTracking")));
    load();

    // The switch set at launch has to survive the load, even though the same record receives the
    // new playlist's URL.
    EXPECT_FALSE(store().getData(Context::STATS_DATA)->daxReportingEnabled);
    EXPECT_EQ(store().getData(Context::STATS_DATA)->playlistURL, facade->playlistURL());
}

TEST_F(Loading, WaitsForPluginsButNotPastAnErrorOrAnotherLoad)
{
    setExternalProperties({{"waitOnPluginLoad", true}});
    // Runs the steps while plugins are loading and throws their events away before it ends the
    // wait. What a check sees afterwards was caused by the end of the wait.
    const auto whilePluginsLoad = [&](const auto& steps) {
        store().setData(Context::LOADING_PLUGINS, true);
        steps();
        trace.take();
        store().setData(Context::LOADING_PLUGINS, false);
    };

    whilePluginsLoad([&] { load(); });
    EXPECT_THAT(trace.take(), ElementsAre("playlistLoaded"));
    EXPECT_EQ(state(), "READY");

    whilePluginsLoad([&] {
        request(origin.publish() + "-missing");
        clock.advance(1s);
    });
    // The end of the wait must not turn a failed load into READY.
    EXPECT_EQ(state(), "ERROR");

    whilePluginsLoad([&] {
        load();
        request(origin.publish());
    });
    // The playlist held back by the wait has been replaced by a newer request, so it must not be
    // announced when the plugins are done.
    EXPECT_EQ(state(), "LOADING_PLAYLIST");
}

using Picture = Facade;

TEST_F(Picture, AFourByThreeClipIsPillarboxedAndFollowsTheDisplay)
{
    store().setData(Context::UI_INFO, std::make_shared<UIinfo>());
    const auto url = origin.publish();
    origin.cdn("first").serves("p01-800.mp4", {.width = 320, .height = 240});
    request(url, {{"autoPlay", true}});
    stage.runFrames(60);

    // The clip is scaled by 360 / 240 = 1.5 to 480 by 360, which leaves 80 on either side of 640.
    EXPECT_EQ(stage.inkBounds({0, 0, 640, 360}), (Rectangle{80, 0, 480, 360}));
    EXPECT_EQ(payloadOf("uiinfo")["videoX"], 80);
    EXPECT_EQ(facade->observableSprite()->width(), 480);

    // This writes a plain record under the key's name, where a UIinfo stood before. The next
    // uiinfo event has to carry the new position all the same.
    store().setData(Context::UI_INFO.name, Value::record());
    store().setData(Context::DISPLAY_INFO, std::make_shared<DisplayInfoVO>(0, 0, 400, 360));
    stage.runFrames(15);
    // Now the width is the limit: 400 / 320 = 1.25 gives a height of 300, with 30 above and below.
    EXPECT_EQ(stage.inkBounds({0, 0, 640, 360}), (Rectangle{0, 30, 400, 300}));
    EXPECT_EQ(payloadOf("uiinfo")["videoY"], 30);
}

TEST_F(Picture, FillsAnAreaOfNearlyItsShapeExceptInFullScreen)
{
    EXPECT_EQ(facade->getSize(640, 360), (Rectangle{0, 0, 640, 360}));
    // At 16:9 a height of 370 needs a width of 657.8. As the area has nearly that shape, the
    // picture overlaps it instead of leaving bars. Sizes are rounded up to 658 and offsets towards
    // zero, from -8.9 to -8.
    EXPECT_EQ(facade->getSize(640, 370), (Rectangle{-8, 0, 658, 370}));
    EXPECT_EQ(facade->getSize(640, 350), (Rectangle{0, -5, 640, 360}));
    // This area is too far from the picture's shape, so the picture is fitted inside with bars of
    // 17.
    EXPECT_EQ(facade->getSize(640, 340), (Rectangle{17, 0, 605, 340}));

    store().setData(Context::DISPLAY_INFO, std::make_shared<DisplayInfoVO>(0, 0, 640, 370, true));
    // In full screen the near fit no longer applies: the same 640 by 370 now gets bars of 5.
    EXPECT_EQ(facade->getSize(640, 370), (Rectangle{0, 5, 640, 360}));

    setUIOptions({{"displayCover", true}});
    // With displayCover the picture fills an area of any shape, here 853.3 wide for a height of
    // 480. Without a usable aspect ratio, as in the next check, the area itself is returned.
    EXPECT_EQ(facade->getSize(640, 480), (Rectangle{-106, 0, 854, 480}));
    EXPECT_EQ(facade->getSize(640, 480, runtime::NaN), (Rectangle{0, 0, 640, 480}));
}

struct Gates : Facade {
    // These are the ways in which a host can start an item. A gate has to hold against each of
    // them, casting included.
    const std::map<std::string, std::function<void()>> starts{
        {"play", [&] { call("play"); }},
        {"toggle", [&] { facade->toggle(); }},
        {"seek", [&] { call("currentTime", 20); }},
        {"cast", [&] { call("castItem", Value::record({{"identifier", "guided"}})); }},
    };

    void expectNothingStarted()
    {
        // The pause gives a delayed start time to show itself before the origin is asked what was
        // requested.
        clock.advance(1s);
        EXPECT_THAT(origin.selections(), IsEmpty());
        EXPECT_THAT(origin.media.requests(), IsEmpty());
        EXPECT_EQ(heard["ccRequest"], 0);
    }
};

TEST_F(Gates, NothingStartsWithoutThePIN)
{
    setUIOptions({{"guidance", switchedOn("pinRequired")}});
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        load(GUIDED);
        start();
        expectNothingStarted();
        EXPECT_THAT(states.take(), ElementsAre("BLOCKED_BY_GUIDANCE"));
    }

    // Once the PIN is passed, the item that was loaded last can play without another load.
    setExternalProperties({{"guidancePINPassed", true}});
    facade->playFromCta();
    clock.advance(1s);
    EXPECT_EQ(state(), "PLAYING");
}

TEST_F(Gates, AutoplayAsksForThePINOnlyWhenToldTo)
{
    setUIOptions({{"guidance", switchedOn("pinRequired")}});
    for (const bool prompt : {false, true}) {
        load(GUIDED, {{"autoPlay", true}, {"promptGuidanceWhenAutoplay", prompt}});
        EXPECT_EQ(state(), prompt ? "BLOCKED_BY_GUIDANCE" : "READY");
        // Autoplay is off in both cases. The option only decides whether the viewer is asked at
        // once or on the first play.
        EXPECT_FALSE(facade->autoplay());
    }
    expectNothingStarted();
}

TEST_F(Gates, APlaylistThatWaitsForPluginsDoesNotStartOnItsPredecessorsTerms)
{
    setUIOptions({{"guidance", switchedOn("pinRequired")}});
    setExternalProperties({{"waitOnPluginLoad", true}});
    load();
    // The first playlist has no guidance, and the guided one stays on hold because of the plugins.
    // A play at this moment must not be judged by the first playlist, which would let it through.
    store().setData(Context::LOADING_PLUGINS, true);
    load(GUIDED);

    call("play");
    expectNothingStarted();
}

TEST_F(Gates, OnAForeignPageOnlyAPlaylistWithEmbedRightsPlays)
{
    setUIOptions({{"embedded", switchedOn()}});
    // The object states embed rights of its own, but here it is refused all the same.
    loadObject(switchedOn("autoPlay"));
    EXPECT_THAT(trace.take(), ElementsAre("error 1040"));

    load({}, {{"autoPlay", true}});
    EXPECT_EQ(heard["error"], 2);
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        // Takes the player out of ERROR, so that the start is stopped by the embedding check and
        // not by the state left over from the attempt before.
        store().setData(Context::PLAYER_STATE, "READY");
        start();
        expectNothingStarted();
        EXPECT_THAT(trace.take(), ElementsAre("error 1040"));
        EXPECT_EQ(state(), "ERROR");
    }

    request(origin.publish({{}}, EMBED_RIGHTS), {{"autoPlay", true}});
    call("play");
    clock.advance(1s);
    EXPECT_EQ(trace.count("error 1040"), 0);
    EXPECT_EQ(state(), "PLAYING");
}

using Errors = Facade;

TEST_F(Errors, ARecoveryRetriesAfterEachErrorUntilItsTimeIsUp)
{
    const auto failAgain = [&] {
        const auto error = std::make_shared<playback::QuelmError>();
        error->severity = playback::Severity::CRITICAL;
        facade->player()->dispatchEvent(playback::DorvakBaseErrorEvent(error));
    };
    std::vector<double> callsAtMs;
    const double startMs = runtime::uptimeMs();
    facade->attemptActionAfterError({trace.owner(), [&] { callsAtMs.push_back(runtime::uptimeMs() - startMs); }});
    clock.advance(5s);
    failAgain();
    clock.advance(70s);

    // The action runs at once and again a second later. The error at 5000 brings the call at 6000,
    // and the last one comes when the minute is up, after which the state turns to ERROR.
    EXPECT_THAT(callsAtMs, ElementsAre(0, 1000, 6000, 60'000));
    EXPECT_THAT(states.take(), ElementsAre("ERROR_RECOVERY_ATTEMPT", "ERROR"));
}

TEST_F(Errors, ARecoveryEndsWhenTheStateMovesOn)
{
    origin.cdn("first").refuses();
    origin.cdn("second").refuses();
    load({}, {{"autoPlay", true}});
    // Both suppliers refuse, and the minute lets the player run out of attempts before one of them
    // comes back.
    clock.advance(60s);
    ASSERT_EQ(state(), "ERROR");
    origin.cdn("first").accepts();

    int calls = 0;
    facade->attemptActionAfterError({trace.owner(), [&] {
                                         ++calls;
                                         facade->loadPlaylist(facade->playlistURL(), facade->options());
                                     }});
    clock.advance(10s);

    // The reload moves the state on, which ends the recovery. Without that, a second call would
    // follow after one second.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(state(), "PLAYING");
}

TEST_F(Errors, LowBandwidthIsKeptFromTheHost)
{
    load();
    call("play");
    trace.take();
    SimpleEventBus::addEventListener(
        PlayerEvent::PLAYBACK_UNRELIABLE, trace.listener([&] { trace.add("unreliable"); }));

    const auto error = std::make_shared<playback::QuelmError>();
    error->code = 2004;
    facade->player()->dispatchEvent(playback::DorvakBaseErrorEvent(error));

    // Code 2004 is turned into an internal event and kept in the store, but the host hears no
    // error.
    EXPECT_THAT(trace.take(), ElementsAre("unreliable"));
    EXPECT_EQ(store().getData(Context::PLAYER_ERROR), error);
}

struct Live : Facade {
    /// Until the first time code has come.
    void startRewindable()
    {
        startPlaying({.delivery = Delivery::Adaptive, .live = true});
        clock.advance(2s);
    }

    void setWebcast(std::string_view field, double time)
    {
        // Each call replaces the whole webcast record, so only the given field is set afterwards.
        store().setData(Context::WEBCAST_DATA, std::make_shared<WebcastData>(Value::record({{field, time}})));
    }
};

TEST_F(Live, AStreamWithoutRewindStopsInPlaceOfPausing)
{
    startPlaying({.live = true});
    call("pause");
    clock.advance(1s);

    EXPECT_THAT(states.take(), ElementsAre("STOPPED", "FULLY_STOPPED"));
}

TEST_F(Live, TheItemDecidesTheTimeAdjustment)
{
    // The kind of item sets the adjustment, and the 7 from the options is overruled in both cases.
    for (const auto& [kind, adjustment] : {std::pair{"radioProgramme", -35}, {"programme", 0}}) {
        load({.kind = kind, .live = true}, {{"autoPlay", true}, {"timeAdjustment", 7}});
        EXPECT_EQ(store().getData(Context::TIME_DATA)->adjustment, adjustment);
    }
}

TEST_F(Live, AStallOfTenSecondsEndsTheBroadcast)
{
    startRewindable();
    origin.adaptive.streams().back()->stallLive();
    // Nine seconds without data are tolerated and playback goes on. A stall of eleven seconds ends
    // in the error.
    clock.advance(9s);
    origin.adaptive.streams().back()->resumeLive();
    clock.advance(9s);
    EXPECT_EQ(state(), "PLAYING");

    origin.adaptive.streams().back()->stallLive();
    clock.advance(11s);
    EXPECT_EQ(trace.count("error 1007"), 1);
    EXPECT_EQ(state(), "ERROR");
}

TEST_F(Live, AStalledSimulcastWaitsForItsSourceAndThenTurnsToTheNextSupplier)
{
    startPlaying({.delivery = Delivery::Adaptive, .live = true, .simulcast = true});
    clock.advance(2s);
    trace.take();
    origin.adaptive.streams().back()->stallLive();
    clock.advance(19s);
    // A simulcast gets longer than other live streams: after 19 seconds the host has heard of
    // nothing but the wait.
    EXPECT_THAT(trace.take(), ElementsAre("waiting"));

    clock.advance(7s);
    // The host hears this error although playback goes on, now from the second supplier.
    EXPECT_THAT(trace.take(), Contains("error 4025"));
    EXPECT_EQ(state(), "PLAYING");
    ASSERT_EQ(origin.adaptive.streams().size(), 2);
    EXPECT_THAT(origin.adaptive.streams().back()->url(), HasSubstr(support::ScriptedOrigin::hostOf("second")));
}

TEST_F(Live, AStalledWebcastIsOfferedAgainFromItsStart)
{
    startRewindable();
    const double start = currentTime() + 2;
    setWebcast("accurateStartTime", start);
    clock.advance(60s);
    origin.adaptive.streams().back()->stallLive();
    clock.advance(11s);
    origin.adaptive.streams().back()->refill();
    clock.advance(1s);

    // Unlike a plain broadcast, which ends in an error after such a stall, a webcast with a known
    // start becomes READY again, set to that start.
    EXPECT_EQ(state(), "READY");
    EXPECT_NEAR(currentTime(), start, 2);
}

TEST_F(Live, AWebcastEndsAtItsAccurateEnd)
{
    startRewindable();
    setWebcast("accurateEndTime", currentTime() + 20);
    clock.advance(18s);
    // Two seconds before the accurate end it is still playing, and three seconds after it the item
    // has ended like one on demand.
    EXPECT_EQ(state(), "PLAYING");

    clock.advance(5s);
    EXPECT_EQ(trace.count("ended"), 1);
    EXPECT_EQ(trace.count("playlistEnded"), 1);
    EXPECT_EQ(state(), "FULLY_STOPPED");
}

/// The host acts inside the first event of that name, in a play that has them all.
struct InsideAnEvent : Facade, WithParamInterface<const char*> {
    void playWithAPauseAndASeek()
    {
        request(origin.publish({{.durationS = 10}}), {{"autoPlay", true}});
        for (const auto* command : {"pause", "play", "currentTime"}) {
            clock.advance(1s);
            // Once the reaction has run, no more commands are sent, so they cannot disturb what it
            // did. The 5 matters only to currentTime.
            if (!answered)
                call(command, 5);
        }
        clock.advance(8s);
        // Without this check a test would pass when its event never came. The assertion leaves
        // only this helper, not the test that called it.
        ASSERT_TRUE(answered);
    }

    void react(std::function<void()> reaction)
    {
        answer(GetParam(), [this, reaction] {
            answered = true;
            // Counting starts again before the reaction runs, so the checks see only what came
            // after it.
            heard.clear();
            reaction();
        });
    }

    void expectAllQuiet()
    {
        // The commands are given on purpose: a player that is gone has to ignore them and must not
        // open a connection or a request.
        call("play");
        request(origin.publish());
        clock.advance(1s);
        EXPECT_THAT(heard, IsEmpty());
        EXPECT_THAT(origin.media.audibleVolumes(), IsEmpty());
        EXPECT_EQ(origin.cdn("first").openConnections(), 0);
        EXPECT_EQ(http.pending(), 0u);
        EXPECT_TRUE(comeToRest());
    }

    bool answered = false;
};

INSTANTIATE_TEST_SUITE_P(Facade, InsideAnEvent,
    Values("abort", "playlistLoading", "waiting", "playlistLoaded", "volumechange", "loadedmetadata", "uiinfo",
        "mediaItemChanged", "timeupdate", "canplay", "playing", "pause", "seeking", "seeked", "ended", "playlistEnded"),
    [](const auto& event) { return std::string(event.param); });

TEST_P(InsideAnEvent, DestroyEndsEverything)
{
    react([&] { call("destroy"); });
    playWithAPauseAndASeek();

    // These calls go straight to the facade and so bypass the host's interface. They too must have
    // no effect after destroy.
    facade->playFromCta();
    facade->toggle();
    facade->seekTo(3);
    facade->loadPlaylist(origin.publish(), true);
    expectAllQuiet();
}

TEST_P(InsideAnEvent, DroppingThePlayerEndsEverything)
{
    react([&] {
        // Releases the picture, the context and the facade while the facade's own event is still
        // being handed out, and without a call to destroy on the facade.
        stage->removeChild(facade->displayObject());
        context->destroy();
        facade = nullptr;
    });
    playWithAPauseAndASeek();

    expectAllQuiet();
}

TEST_P(InsideAnEvent, ANewLoadTakesOver)
{
    // The playlist is published beforehand, so the reaction consists of the request alone.
    const auto next = origin.publish({{.id = "next"}});
    react([&] { request(next, {{"autoPlay", true}}); });
    playWithAPauseAndASeek();

    EXPECT_EQ(state(), "PLAYING");
    EXPECT_EQ(payloadOf("playlistLoaded")["url"], next);
    EXPECT_EQ(payloadOf("playing")["identifier"], "next");
    EXPECT_EQ(heard["canplay"], 1);
    // The interrupted item must not report its end or an error into the new play, and only one
    // stream may still be heard.
    EXPECT_EQ(heard["playlistEnded"] + heard["error"], 0);
    EXPECT_THAT(origin.media.audibleVolumes(), SizeIs(1));
}

TEST_F(Playing, AStopInsideCanplayHolds)
{
    answer("canplay", [&] { call("stop"); });
    load({}, {{"autoPlay", true}});

    // The stop comes before playback has begun, and autoplay must not start the item after it.
    EXPECT_EQ(state(), "FULLY_STOPPED");
    EXPECT_EQ(heard["playing"], 0);
}

TEST_F(Playing, ASubstitutePlayerStartsAfresh)
{
    startPlaying();
    facade->setMediaPlayer(runtime::make<Dorvakplayer>());
    EXPECT_EQ(state(), "UNINITIALISED");
    EXPECT_THAT(origin.media.audibleVolumes(), IsEmpty());

    // Loading and playing have to work with the new player just as they did with the first.
    startPlaying();
}

TEST_F(Playing, LettingGoOfTheFacadeAloneEndsPlayback)
{
    startPlaying();
    // Here the context is left alone and destroy is not called, so giving up the facade has to be
    // enough to silence the stream.
    facade = nullptr;

    EXPECT_THAT(origin.media.audibleVolumes(), IsEmpty());
    EXPECT_TRUE(comeToRest());
}

} // namespace
} // namespace player
