/*
 * Plays the part of the media player against the mediator. Events go in through the bridge, and
 * the calls that come back are noted by name in the story and by parameters in a map. A test
 * launches first, then loads a playlist, then moves the playing time. One mediator serves all
 * launches of a test, so anything wrongly kept from an earlier launch would show.
 */
#include "shell/mediators/PlayerMediator.h"

#include "bridge/NativeKeyEvent.h"
#include "runtime/base/UriCoding.h"
#include "runtime/data/Json.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/fixtures/Device.h"
#include "shell/mediators/PlayerBridge.h"
#include "shell/stores/ParentalGuidanceMediator.h"
#include "shell/stores/PlayHistory.h"

namespace shell {
namespace {

using namespace testing;
using bridge::CallEvent;
using runtime::make;
using runtime::Value;

struct DrivingThePlayer : Device {
    DrivingThePlayer()
    {
        cookie->setConfigFile(R"({"plugins": {"set": "p1,p2"}})");
        configuration->loadFromCache();
        bridge->addEventListener(CallEvent::CALL_PLAYER, story.listener([&](const CallEvent& call) {
            story.add(call.functionName);
            // A later call of the same name overwrites the earlier one, so of two loadPlugin calls
            // the last remains.
            sent[call.functionName] = call.params;
        }));
        stage->addEventListener(
            bridge::NativeKeyEvent::BACK_OR_EXIT, story.listener([&] { story.add("exit"); }), {}, -1);
    }

    void initialise(const std::string& pairs)
    {
        launchWith(pairs);
        if (!mediator)
            mediator = make<PlayerMediator>(
                bridge, stage.stage(), make<ParentalGuidanceMediator>(), launch, configuration, history, cookie);
        send("initialised");
    }

    void send(std::string_view type, const Value& data = {})
    {
        bridge->call(CallEvent::CALL_EXTERNAL, "handleEvent", Value::record({{"type", type}, {"data", data}}));
    }

    void sendJson(std::string_view type, const std::string& data) { send(type, runtime::parseJson(data).value()); }

    /// Of two items, "one" and "two"; the latter then plays.
    void load(const std::string& firstItem = "{}", double duration = 100)
    {
        sendJson("playlistLoaded",
            R"({"playlist": {"items": [{"identifier": "one"}, {"identifier": "two"}], "firstItem": )" + firstItem
                + "}}");
        sendJson("mediaItemChanged", R"({"identifier": "two"})");
        send("loadedmetadata", Value::record({{"duration", duration}}));
        story.take();
    }

    /// Gives the resume point of the playlist "a" afterwards.
    double playTo(double second)
    {
        send("timeupdate", Value::record({{"currentTime", second}}));
        return history->getTimeForPlaylist("a");
    }

    std::shared_ptr<PlayerBridge> bridge = make<PlayerBridge>();
    std::shared_ptr<SettingsCookie> cookie = make<SettingsCookie>();
    // Declared after the cookie because members are built in this order and it needs the cookie.
    std::shared_ptr<ConfigurationFile> configuration = make<ConfigurationFile>(cookie);
    std::shared_ptr<PlayHistory> history = make<PlayHistory>(device, launch);
    std::shared_ptr<PlayerMediator> mediator;
    std::map<std::string, Value> sent;
};

TEST_F(DrivingThePlayer, AnswersInitialisedWithEverythingInOrder)
{
    initialise("playlistUrl=a&pluginSet=set&pd=[1]&AST=5&AET=9");
    EXPECT_THAT(story.take(),
        ElementsAre("setUIOptions", "updateGuidance", "loadPlugin", "loadPlugin", "setData", "setPlaylistOptions"));
    EXPECT_EQ(describe(sent["setData"]), R"({name: "Vantor.airPluginData", data: [1]})");
    EXPECT_EQ(sent["setPlaylistOptions"], launch->keyValueStore());

    load();
    // Comes with the loaded playlist, not in answer to "initialised", whose list of calls above
    // does not have it.
    EXPECT_EQ(describe(sent["webcastData"]), R"({accurateStartTime: "5", accurateEndTime: "9"})");
    mediator->destroy();
    // A destroyed mediator no longer answers this; the two calls below are its plugins being
    // unloaded.
    send("initialised");
    EXPECT_THAT(story.take(), ElementsAre("unloadPlugin", "unloadPlugin"));
}

TEST_F(DrivingThePlayer, StartsAtTheResumePointOfEachKindOfPlaylist)
{
    // A resume point is kept under the playlist address, the parentPID or the playlist's own text,
    // in which "+" has become a space. A samltoken is left out of that text, so the last row finds
    // the entry of 40, though the player still gets the token.
    for (const auto& [key, time] : {std::pair{"a", 10}, {"pid", 20}, {"{ }", 30}, {R"({"items":[{}]})", 40}})
        history->add(key, time);
    // The stored 10 takes the place of a startTime of 9, while 11 stands. Broken JSON in pObj and
    // pd is passed over: the address is used and no setData is sent.
    const struct {
        std::string pairs;
        std::string call;
        Value startTime;
    } cases[] = {
        {"playlistUrl=a&startTime=9", "setPlaylistOptions", 10},
        {"playlistUrl=a&pObj={&pd={&startTime=11", "setPlaylistOptions", "11"},
        {"pObj={}&parentPID=pid", "setPlaylistObject", 20},
        {"pObj={+}", "setPlaylistObject", 30},
        {"playlistUrl=b", "setPlaylistOptions", {}},
        {R"(pObj={"items":[{"samltoken":"t"}]})", "setPlaylistObject", 40},
    };
    for (const auto& [pairs, call, startTime] : cases) {
        initialise(pairs);
        EXPECT_THAT(story.take(), ElementsAre(_, _, call)) << pairs;
        EXPECT_EQ((sent[call].has("options") ? sent[call]["options"] : sent[call])["startTime"], startTime) << pairs;
    }
    EXPECT_EQ(describe(sent["setPlaylistObject"]["playlist"]), R"({items: [{samltoken: "t"}]})");
}

// With a duration of 100, 31 is saved, 60 comes too soon after it, and the first time after a seek
// is saved at once. 70 is still saved but 71 clears the entry, and seeking back to 40 does not
// start the saving again.
TEST_F(DrivingThePlayer, SavesOnScheduleAndAfterASeekAndClearsNearTheEnd)
{
    initialise("playlistUrl=a");
    load();
    EXPECT_EQ(playTo(29), 0);
    EXPECT_EQ(playTo(31), 31);
    EXPECT_EQ(playTo(60), 31);
    send("seeking");
    EXPECT_EQ(playTo(5), 5);
    EXPECT_EQ(playTo(70), 70);
    EXPECT_EQ(playTo(71), 0);
    send("seeking");
    EXPECT_EQ(playTo(40), 0);

    playTo(100);
    EXPECT_THAT(story.take(), IsEmpty());
    // The end lies just past the duration: 100 does nothing, 100.1 stops the player and leaves the
    // app.
    playTo(100.1);
    EXPECT_THAT(story.take(), ElementsAre("stop", "stop", "exit"));
}

TEST_F(DrivingThePlayer, NeitherLiveNorEndlessNorNewPlaylistsMeetAnEndMark)
{
    initialise("playlistUrl=b&heartbeatFrequencySeconds=5");
    load("{}", 0);
    playTo(500);
    EXPECT_THAT(story.take(), IsEmpty());
    load(R"({"live": true})");
    // A live item is neither ended nor saved, so the 500 from before stays.
    playTo(1e9);
    EXPECT_THAT(story.take(), IsEmpty());
    EXPECT_EQ(history->getTimeForPlaylist("b"), 500);

    load("{}", 10);
    // The new launch must drop the old duration of 10, or 20 would count as past the end.
    initialise("playlistUrl=a");
    story.take();
    EXPECT_EQ(playTo(20), 20);
    EXPECT_THAT(story.take(), IsEmpty());
}

TEST_F(DrivingThePlayer, HandsProgressToTheProviderOfTheCurrentLaunch)
{
    initialise("playlistUrl=b");
    playTo(50);
    send("pause");
    // The progress now goes to the provider and the history stays at 0. The first entry precedes
    // the playlist, so it has the startTime of 7 but no duration or item. Later 1799.6 is cut to
    // 1799.
    initialise("playlistUrl=a&playbackStorageUri=u&startTime=7");
    send("playing");
    load("{}", 1799.6);
    playTo(30);
    send("pause");
    send("playlistEnded");

    EXPECT_THAT(native.calls(),
        ElementsAre(R"(storeInPickupProvider("u", 7, 0, "a", null, "started"))",
            R"(storeInPickupProvider("u", 30, 1799, "a", "two", "heartbeat"))",
            R"(storeInPickupProvider("u", 30, 1799, "a", "two", "paused"))",
            R"(storeInPickupProvider("u", 30, 1799, "a", "two", "ended"))"));
    EXPECT_EQ(history->getTimeForPlaylist("a"), 0);
}

TEST_F(DrivingThePlayer, CountsTheKindOfContent)
{
    DAXLogger::init({.enabled = true});
    initialise("playlistUrl=a");
    // Each load counts once. The warning counts as audio on demand, the null item as video on
    // demand.
    for (const auto item : {R"({"kind": "radioProgramme", "live": true})", R"({"kind": "warning"})",
             R"({"kind": "programme", "live": true})", "null"})
        load(item);
    EXPECT_THAT(http.urls(),
        ElementsAre(EndsWith("action_type=display&contentType=audio_live"), EndsWith("=aod"), EndsWith("=video_live"),
            EndsWith("=vod")));
}

TEST_F(DrivingThePlayer, RestoresTheSubtitlesChoiceOnceAndThenFollowsIt)
{
    cookie->setSubtitles(true);
    initialise("playlistUrl=a");
    const auto info = Value::record({{"subtitles", false}});
    send("uiinfo", info);
    send("playing");
    EXPECT_EQ(sent["setUIinfo"], info);
    // The kept choice was written into the very record that the player sent, so it shows here too.
    EXPECT_EQ(info["subtitles"], Value(true));

    sendJson("uiinfo", R"({"subtitles": false})");
    send("playing");
    EXPECT_FALSE(make<SettingsCookie>()->subtitles());
    EXPECT_EQ(story.count("setUIinfo"), 1);
}

TEST_F(DrivingThePlayer, RestartsOnlyAStreamWithoutMetadata)
{
    initialise("playlistUrl=a");
    story.take();
    sendJson("error", R"({"code": 3012})");
    // Looks like an event but is no handleEvent call, so it must not be taken for one.
    bridge->call(CallEvent::CALL_EXTERNAL, "console.info", Value::record({{"type", "playlistEnded"}}));
    sendJson("error", R"({"code": 3013})");
    EXPECT_THAT(story.take(), ElementsAre("stop", "play"));
}

} // namespace
} // namespace shell
