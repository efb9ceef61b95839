/*
 * Runs analytics clients against scripted HTTP answers and compares the requests they make with
 * the expected labels. Three fixtures split most tests by the destination of the requests; the
 * first test uses a real local server instead, and the last calls a delegate directly, with no
 * client between. Elsewhere the fixture's clock moves only when a test advances it, so heartbeats,
 * sessions and played ranges have exact numbers. Taking the recorded requests also empties the
 * record, so an expectation covers what was sent since the previous one.
 */
#include "analytics/delegates/CSAppTag.h"
#include "analytics/delegates/ComScoreDelegate.h"
#include "analytics/delegates/SpringDelegate.h"
#include "analytics/fixtures/AnalyticsTest.h"
#include "analytics/senders/PanelSensor.h"
#include "analytics/senders/StreamingTag.h"
#include "runtime/base/Text.h"
#include "runtime/data/Json.h"
#include "runtime/data/Sha1.h"
#include "runtime/display/Stage.h"
#include "runtime/media/MediaConnection.h"
#include "runtime/media/MediaStream.h"
#include "support/RealTime.h"
#include "support/ScriptedMedia.h"
#include "support/TestServer.h"

namespace analytics {
namespace {

using support::HttpAnswer;
using namespace testing;

// A player whose position follows the uptime in whole seconds, so advancing the clock plays the
// programme.
struct Player final : PlayerDelegate {
    std::int32_t getPosition() const override { return startS + runtime::toInt32(runtime::uptimeMs() / 1000); }
    std::int32_t getDuration() const override { return 600; }
    std::int32_t getWidth() const override { return 640; }
    std::int32_t getHeight() const override { return 360; }
    std::string getPlayerName() const override { return "player"; }
    std::string getPlayerVersion() const override { return "1.2"; }

    // Added to the uptime. Raising it in mid-play imitates a jump: at 10 s of uptime, a change
    // from 0 to 100 moves the position from 10 to 110.
    std::int32_t startS = 0;
};

// Brings a client to the point where it accepts playback events. The order matters: media is
// refused before a counter name, the panel's delegate wants the player's name and version before
// media, and the player delegate is refused before media. Pass a player of your own to move its
// position during the test.
void prepare(Thrumm& client, const Media& media, const std::shared_ptr<Player>& player = std::make_shared<Player>())
{
    client.setCounterName("home");
    client.setPlayerName("player");
    client.setPlayerVersion("1.2");
    client.setMedia(media);
    client.setPlayerDelegate(player);
}

// Goes through real sockets, with every host of the deployment pointing at one server. One play
// must give exactly three requests, one for each delegate.
TEST(Collectors, HearFromEachEnabledDelegateOverRealHttp)
{
    support::RealTime loop;
    support::TestServer server;
    server.serve("/*", {});
    support::TestDeployment deployment;
    deployment.setAllHosts(server.trustedHost());
    const Clients clients;
    const auto client = clients.make({{"rum.enable", "true"}, {"spring.enable", "true"}});
    Labels labels;

    prepare(*client, episode());
    client->avPlayEvent(12000, labels);

    ASSERT_TRUE(loop.waitFor([&] { return server.requests().size() == 3; }));
    std::map<std::string, support::TestServer::Request> byPath;
    // Keyed by method and path without the query, since the three may arrive in any order. If one
    // is missing, `at` throws below and the test fails.
    for (const auto& request : server.requests())
        byPath[request.method + " " + runtime::split(request.target, "?")[0]] = request;
    EXPECT_EQ(support::pick(support::queryOf(byPath.at("GET /p2").target), "ns_st_ev ns_position ns_st_ci version_id"),
        "ns_st_ev=play ns_position=12000 ns_st_ci=e01 version_id=v01");
    EXPECT_EQ(support::pick(support::queryOf(byPath.at("GET /panel").target), "event cq"), "event=start cq=e01");
    EXPECT_THAT(byPath.at("POST /").body, HasSubstr(R"("id":"AVPL")"));
    EXPECT_EQ(runtime::findHeader(byPath.at("POST /").headers, "Content-Type"), "application/json");
}

using Audience = AnalyticsTest;

// Compares the complete query, so a label that is added, lost or renamed anywhere on the way shows
// up here.
TEST_F(Audience, APlayCarriesTheLabelsOfTheAppThePlayerAndTheProgramme)
{
    const auto client = clients.make({{"trace", "T1"}});
    auto media = episode();
    media.setCDN(" akamai ");
    // A blank value must not replace the earlier one: the query still has "akamai", trimmed.
    media.setCDN(" ");
    media.setCodec("h264");
    media.setForm(MediaForm::Long);
    media.setScheduleMode(MediaScheduleMode::Off);
    prepare(*client, media);
    client->setPlayerIsPopped(false);
    client->setPlayerIsSubtitled(true);
    client->setPlayerWindowState(WindowState::Resized);
    client->setPlayerVolume(70);
    client->setContentLanguage("en-GB");
    client->setMediaLength(3600.5);
    // Given in thousands and sent in units: 300 becomes "300000" in ns_st_br. The monitoring
    // events send the same 300 unchanged.
    client->setMediaBitrate(300);

    client->avPlayEvent(12000, labels);

    const auto url = http.urls(AUDIENCE_URL).at(0);
    const std::string secret(support::TestDeployment::PUBLISHER_SECRET);
    // The proof is the SHA-1 of the query up to "&ns_proof=" followed by the publisher's secret,
    // so the expected value is computed from the text as sent, in its order and encoding. The
    // visitor is hashed in the same way, from the device id "dev" and the secret.
    const auto signedPart = runtime::split(runtime::split(url, "?")[1], "&ns_proof=")[0];
    EXPECT_EQ(support::queryOf(url),
        (support::Query{{"app_name", "App"}, {"app_type", "mobile-app"}, {"c2", "12345678"}, {"episode_id", "e01"},
            {"language", "en-GB"}, {"ml_name", "thrumm_cpp"}, {"ml_version", "3.0.0"}, {"name", "home.page"},
            {"ns_application", "App"}, {"ns_kind", "stream"}, {"ns_position", "12000"},
            {"ns_proof", runtime::sha1Hex(signedPart + secret)}, {"ns_sequence", "1"}, {"ns_site", "ordwyn"},
            {"ns_st_br", "300000"}, {"ns_st_ca", "3600.5"}, {"ns_st_ci", "e01"}, {"ns_st_cl", "3600.5"},
            {"ns_st_cn", "1"}, {"ns_st_cp", "1"}, {"ns_st_ev", "play"}, {"ns_st_mp", "player"}, {"ns_st_mv", "1.2"},
            {"ns_st_pl", "e01"}, {"ns_st_pn", "1"}, {"ns_st_tp", "1"}, {"ns_st_ty", "vod"}, {"ns_st_vo", "70"},
            {"ns_st_ws", "norm"}, {"ns_time", "1434369600000"}, {"ns_visitor", runtime::sha1Hex("dev" + secret)},
            {"nuvex_visitor_id", "dev"}, {"ordwyn_st_cdn", "akamai"}, {"ordwyn_st_co", "h264"},
            {"ordwyn_st_lod", "on-demand"}, {"ordwyn_st_med", "video"}, {"ordwyn_st_mf", "long"},
            {"ordwyn_st_or", "landscape"}, {"ordwyn_st_pop", "0"}, {"ordwyn_st_ret", "short"}, {"ordwyn_st_sch", "off"},
            {"ordwyn_st_sr", "0"}, {"ordwyn_st_sub", "1"}, {"thrumm_event", "avPlay"}, {"trace", "T1"},
            {"version_id", "v01"}}));

    // Ends the episode, then plays a channel. Labels of the old media must not linger: the
    // episode's id and the bitrate are absent from the result, and the length is 0 for live media.
    client->avEndEvent(0, labels);
    client->setMedia(channel());
    client->avPlayEvent(0, labels);
    EXPECT_EQ(takeSent("clip_id episode_id ns_st_ty ns_st_li service_id ordwyn_st_lod ns_st_cl ns_st_br").back(),
        "clip_id=c01 ns_st_ty=live ns_st_li=1 service_id=one ordwyn_st_lod=live ns_st_cl=0");
}

// Eleven events give nine requests: the error sends nothing here, and neither does the second end.
// The view's name "news" replaces the "home" of the preparation for all later events. Seek, rewind
// and fast-forward arrive as a pause whose ns_st_ui tells them apart, and "kept" is gone as soon
// as it has been removed.
TEST_F(Audience, EachEventAddsItsOwnLabels)
{
    const auto client = clients.make();
    prepare(*client, episode());
    client->addLabel("kept", "yes");
    client->viewEvent("news", labels);
    client->removeLabel("kept");
    client->userActionEvent("click", "Play Button", labels);
    client->errorEvent(std::runtime_error("ignored"), labels);
    client->avBufferEvent(1, labels);
    client->avSeekEvent(2, labels);
    client->avRewindEvent(3, 4, labels);
    client->avFastForwardEvent(4, 8, labels);
    client->avUserActionEvent("share", "mail", 5, labels);
    client->avPauseEvent(6, labels);
    client->avEndEvent(7, labels);
    client->avEndEvent(8, labels);

    const auto sent = takeSent("name ns_kind ns_st_ev thrumm_event kept ns_st_ui ffrw_rate action_name ns_st_pe");
    const std::string stream = "name=news.page ns_kind=stream ns_st_ev=";
    EXPECT_THAT(sent,
        ElementsAre("name=news.page ns_kind=view thrumm_event=view kept=yes",
            "name=news.page ns_kind=hidden thrumm_event=userAct action_name=Play Button", stream + "buffer",
            stream + "pause thrumm_event=avSeek ns_st_ui=seek",
            stream + "pause thrumm_event=avRW ns_st_ui=rewind ffrw_rate=4",
            stream + "pause thrumm_event=avFF ns_st_ui=fastforward ffrw_rate=8",
            stream + "share thrumm_event=avUserAct action_name=mail", stream + "pause thrumm_event=avPause",
            stream + "end thrumm_event=avEnd ns_st_pe=1"));
}

// Each step changes the settings further, so the order of the steps counts: the third still has
// the empty hosts of the second.
TEST_F(Audience, OnlyTheVendorIsToldTheSiteAndTheCustomer)
{
    // Shuts the application tag down first, so that a client does not go on with the set-up of the
    // one before. It then takes the requests to any host, which would also reveal one that went to
    // a wrong place.
    const auto view = [&](const Config& config) {
        ApplicationTag::shutDown();
        clients.make(config)->viewEvent("home", labels);
        return takeSent("k ns_site c2", "http://");
    };
    // An address from the configuration is trimmed and used as given. Neither the site nor the
    // customer number is added to it.
    EXPECT_THAT(
        view({{"comscore.url", " http://usage.ordwyn.localhost/s?k=1 "}, {"comscore.site", ""}}), ElementsAre("k=1"));

    // With no host of its own for the audience and none for monitoring, a single request remains,
    // and that one names the site and the customer. Enabling monitoring without a host sends
    // nothing.
    deployment.set("audienceMeasurement.ownHost", "");
    deployment.set("hosts.realUserMonitoring", "");
    EXPECT_THAT(view({{"rum.enable", "true"}}), ElementsAre("ns_site=ordwyn c2=12345678"));

    // Without the secret no proof can be computed, and no measurement is sent at all.
    deployment.set("audienceMeasurement.publisherSecret", "");
    EXPECT_THAT(view({}), IsEmpty());
}

// A view before playback is held, and even a flush does not release it. The play lets it out
// first, in the order of the events. After the end, views are held again, until the mode changes
// to Offline and a flush follows.
TEST_F(Audience, NonAvModeSendsWhatItHeldBackOnlyDuringPlayback)
{
    const auto client = clients.make({{"cache_mode", "non-av"}});
    prepare(*client, episode());
    client->viewEvent("before", labels);
    client->flushCache();
    EXPECT_THAT(takeSent("thrumm_event"), IsEmpty());

    client->avPlayEvent(0, labels);
    client->avEndEvent(0, labels);
    client->viewEvent("after", labels);
    EXPECT_THAT(
        takeSent("thrumm_event"), ElementsAre("thrumm_event=view", "thrumm_event=avPlay", "thrumm_event=avEnd"));

    client->setCacheMode(ThrummCacheMode::Offline);
    client->flushCache();
    EXPECT_THAT(takeSent("name"), ElementsAre("name=after.page"));
}

// Separates two kinds of failure: a server that can't be reached leaves measurements waiting,
// whereas one that answers, even with status 400, has had them.
TEST_F(Audience, MeasurementsWaitOutANetworkLossButAreNotForcedOnAServer)
{
    const auto client = clients.make();
    // Set through a temporary tag, yet it holds for the client's measurements too. With room for
    // two, the third view pushes out the oldest, so "a" is lost while "b" and "c" wait.
    CSAppTag().setCacheMaxMeasurements(2);
    http.answerPrefix(AUDIENCE_URL, HttpAnswer::unreachable());
    for (const auto* name : {"a", "b", "c"})
        client->viewEvent(name, labels);
    // Drops the record of the failed attempts, so that the list below holds just the later ones.
    takeSent("");

    http.answerPrefix(AUDIENCE_URL, {.status = 400});
    clock.advance(1h);

    EXPECT_THAT(takeSent("name"), ElementsAre("name=b.page", "name=c.page"));
    // No timer is left, so nothing will be tried again after the refusal.
    EXPECT_TRUE(clock.idle());
}

// The heartbeat comes 60 s after the play: position 1000 plus 60000 gives 61000. While paused, a
// keep-alive takes its place and repeats the paused position, once within the 15 minutes.
TEST_F(Audience, PulsesWhileInUseAndNotAfterThePlayerHasGone)
{
    auto client = clients.make();
    prepare(*client, episode());
    client->avPlayEvent(1000, labels);
    clock.advance(61s);
    client->avPauseEvent(62000, labels);
    clock.advance(15min);
    client->avPlayEvent(62000, labels);
    EXPECT_THAT(takeSent("ns_st_ev ns_position"),
        ElementsAre("ns_st_ev=play ns_position=1000", "ns_st_ev=heartbeat ns_position=61000",
            "ns_st_ev=pause ns_position=62000", "ns_st_ev=keep-alive ns_position=62000",
            "ns_st_ev=play ns_position=62000"));

    // Giving up the client must also stop its timers. One left behind would keep the clock from
    // being idle.
    client.reset();
    EXPECT_TRUE(clock.idle());

    // An application in the foreground sends keep-alives even with no media set.
    clients.make()->appForegrounded();
    clock.advance(15min);
    EXPECT_THAT(takeSent("ns_kind"), ElementsAre("ns_kind=keep-alive"));
}

TEST_F(Audience, RefusesTagsOfAnotherVersion)
{
    struct OldAppTag : CSAppTag {
        std::string_view getVersion() const override { return "1"; }
    };
    struct OldStreamingTag : StreamingTag {
        std::string_view version() const override { return "2"; }
    };
    // Returns a function instead of building the delegate at once, because the matcher has to make
    // the call itself to catch the exception. The tags are captured by value, as the parameters
    // are gone by the time it runs. Each case below pairs one outdated tag with one current tag,
    // so the message shows which check refused it.
    const auto setUp = [&](std::shared_ptr<StreamingTag> streamingTag, std::shared_ptr<CSAppTag> appTag) {
        return [=, this] {
            runtime::make<ComScoreDelegate>("a", ApplicationType::Web, "c", clients.stage, streamingTag, appTag,
                ComScoreDelegate::getDefaultConfig());
        };
    };

    EXPECT_THAT(setUp(runtime::make<StreamingTag>(), std::make_shared<OldAppTag>()),
        ThrowsMessage<UnsupportedComscoreVersion>(StrEq("Unsupported version (1) of comscore lib on classpath")));
    EXPECT_THAT(setUp(runtime::make<OldStreamingTag>(), std::make_shared<CSAppTag>()),
        ThrowsMessage<UnsupportedComscoreVersion>(
            StrEq("Unsupported version (2) of streamsense lib on classpath : expected 4.1311.19")));
}

// Adds a client with monitoring enabled. Its address carries spaces and a trailing "?", both of
// which must be gone from the requests for URL to match them.
struct Monitoring : AnalyticsTest {
    static constexpr auto URL = "http://rum.example/e";

    /// That field of each event since the last call.
    std::vector<std::string> takePosted(std::string_view field)
    {
        // Lets pending sends finish first. Values come back as JSON text, so strings keep their
        // quotes, and only the first event of a request is read.
        clock.settle();
        std::vector<std::string> fields;
        for (const auto& request : http.requests(URL))
            fields.push_back(
                runtime::toJson(runtime::parseJson(request.body).value()["events"].asList()->at(0)[field]));
        http.forgetRequests();
        return fields;
    }

    std::shared_ptr<ThrummClient> client =
        clients.make({{"rum.enable", "true"}, {"rum.url", " http://rum.example/e? "}, {"trace", "T1"}});
};

// Matches the whole body. The event's label "Genre" is lowered and wins over the client's "genre",
// while "trace" travels in the data and not among the labels. The session id keeps the client's
// start, ...600000, and the event's time is 1500 ms later, ...601500.
TEST_F(Monitoring, AViewPostsItsJsonWithoutTheLabelsOfTheOtherDelegates)
{
    client->addLabels({{"genre", "drama"}, {"kept", "yes"}, {"gone", "yes"}});
    client->removeLabel("gone");
    clock.advance(1500ms);
    labels["Genre"] = "News";

    client->viewEvent("Home", labels);

    const auto request = http.requests(URL).at(0);
    EXPECT_EQ(request.url, URL);
    EXPECT_EQ(request.body,
        R"({"events":[{"cv":"1.0.0","data":{"cn":"home.page","trace":"T1"},"id":"PL","id2":"dev",)"
        R"("l":{"genre":"news","kept":"yes","ordwyn_st_or":"landscape","ordwyn_st_sr":"0","thrumm_event":"view"},)"
        R"("p":"App","sid":"dev-1434369600000","ts":"1434369601500"}]})");
}

// Seven playback events give six codes, as buffering posts nothing.
TEST_F(Monitoring, EachEventCarriesItsCodeAndItsData)
{
    prepare(*client, episode());
    client->avPlayEvent(0, labels);
    client->avBufferEvent(0, labels);
    client->avPauseEvent(0, labels);
    client->avRewindEvent(0, 2, labels);
    client->avFastForwardEvent(0, 2, labels);
    client->avSeekEvent(0, labels);
    client->avEndEvent(0, labels);
    EXPECT_EQ(runtime::join(takePosted("id"), ""), R"("AVPL""AVPS""AVRW""AVFF""AVSK""AVEN")");

    client->setMediaLength(90);
    client->setMediaBitrate(300);
    // The user action on media brings the media's data along, such as its length and bitrate. The
    // plain user action and the error after it carry none of that, though the media is still set.
    client->avUserActionEvent("share", "mail", 0, labels);
    client->userActionEvent("click", "play", labels);
    client->errorEvent(std::runtime_error("Oh no"), labels);
    EXPECT_THAT(takePosted("data"),
        ElementsAre(R"({"br":"300","len":"90","mt":"video","od":"true","pid":"e01","ret":"short","trace":"T1",)"
                    R"("uan":"mail","uat":"share"})",
            R"({"trace":"T1","uan":"play","uat":"click"})", R"({"m":"Oh no","trace":"T1"})"));
}

// An event reports the failures before it: the second says 1 and the third says 2. The third is
// the one that completes, so the fourth has no count again. Settling inside the loop matters,
// because an event raised before the previous answer arrives could not know of its failure.
TEST_F(Monitoring, CountsFailedSendsUntilOneCompletes)
{
    for (const int status : {500, 500, 200, 200}) {
        http.answer(URL, {.status = status});
        client->viewEvent("a", labels);
        clock.settle();
    }
    EXPECT_THAT(takePosted("data"),
        ElementsAre(Not(HasSubstr("de")), HasSubstr(R"("de":"1")"), HasSubstr(R"("de":"2")"), Not(HasSubstr("de"))));
}

// Pins the limit: exactly 1,800,000 ms of silence keeps the session, and one more millisecond ends
// it. The new id holds the time of the event that began it: 1434369600000 + 5400001 =
// 1434375000001.
TEST_F(Monitoring, ASilenceOfMoreThanHalfAnHourBeginsASession)
{
    for (const auto silence : {1'800'000ms, 1'800'000ms, 1'800'001ms}) {
        clock.advance(silence);
        client->viewEvent("a", labels);
    }
    EXPECT_THAT(
        takePosted("sid"), ElementsAre(R"("dev-1434369600000")", R"("dev-1434369600000")", R"("dev-1434375000001")"));
}

// Four events are raised and one is posted: no view passes in either mode, and a pause passes in
// just one of them.
TEST_F(Monitoring, TheCacheModeFiltersEvents)
{
    prepare(*client, episode());
    for (const auto mode : {ThrummCacheMode::All, ThrummCacheMode::NonAv}) {
        client->setCacheMode(mode);
        client->viewEvent("a", labels);
        client->avPauseEvent(0, labels);
    }
    EXPECT_THAT(takePosted("id"), ElementsAre(R"("AVPS")"));
}

struct Panel : AnalyticsTest {
    static constexpr auto URL = "http://panel.ordwyn.localhost/";
};

// Plays and ends after 100 s, long enough for the start, progress and stop that an enabled client
// would report.
TEST_F(Panel, ReportsOnlyWhenEnabled)
{
    const auto client = clients.make();
    prepare(*client, episode());
    client->avPlayEvent(0, labels);
    clock.advance(100s);
    client->avEndEvent(0, labels);

    EXPECT_THAT(takeSent("", URL), IsEmpty());
}

// Follows one stream through start, progress and stop, then a second one.
TEST_F(Panel, WatchesFromTheFirstPlayToTheEnd)
{
    const auto client = clients.make({{"spring.enable", "true"}});
    const auto player = std::make_shared<Player>();
    prepare(*client, episode(), player);
    client->setMediaLength(600);
    client->avPlayEvent(0, labels);
    EXPECT_THAT(takeSent("event site sitename stream cq dur duration size screen player version", URL),
        ElementsAre("event=start site=ordwyn sitename=ordwyn stream=od cq=e01 dur=600 duration=600 size=640x360 "
                    "screen=640x360 player=player version=1.2"));

    // New media during a play does not touch the running stream: the progress and the stop below
    // still say "od". The channel appears with the first play after the end.
    client->setMedia(channel());
    client->avPlayEvent(0, labels);
    clock.advance(10s);
    // The jump closes the range at 10, and the next second, 11 s, reads 111 and opens another.
    // Progress comes at 30 s with 130, and the stop at 35 s with 135.
    player->startS = 100;
    clock.advance(25s);
    client->avEndEvent(0, labels);
    // No report may come between the end and the next play, which finds the position at 100 + 135
    // = 235.
    clock.advance(100s);
    client->avPlayEvent(0, labels);

    EXPECT_THAT(takeSent("event stream played", URL),
        ElementsAre("event=progress stream=od played=0-10,111-130", "event=stop stream=od played=130-135",
            "event=start stream=live/c01 played=235-235"));
}

// The panel reads position and duration from a stream that the test owns. The first report comes
// before the duration is known and says 0; the one after 30 s says 90.
TEST_F(Panel, WatchesAStreamWithoutKeepingItOpen)
{
    support::ScriptedMedia media;
    media.server().serves({.durationS = 90});
    const auto connection = runtime::make<runtime::MediaConnection>();
    connection->connect(std::nullopt);
    clock.settle();
    auto stream = runtime::make<runtime::MediaStream>(connection);
    stream->play("http://cdn.example/a.mp4");
    const auto client = clients.make({{"spring.enable", "true"}, {"comscore.enabled", "false"}});
    prepare(*client, episode());
    client->setPlayerDelegateFromNetStream(stream);

    client->avPlayEvent(0, labels);
    clock.advance(30s);
    // Drops the test's reference. If the delegate held one as well, the stream would play on and
    // more reports would follow in the next 60 s.
    stream.reset();
    clock.advance(60s);

    EXPECT_THAT(takeSent("duration played", URL), ElementsAre("duration=0 played=0-0", "duration=90 played=0-29"));
}

// Walks through the set-up one step at a time, since each step that succeeds uncovers the next
// refusal: a name without a version still blocks the media, and a play asks for the player
// delegate before it asks for the media.
TEST_F(Panel, RefusesCallsOutOfOrderInDebugMode)
{
    const auto delegate = runtime::make<SpringDelegate>(true);
    const auto refusal = [](const char* message) { return ThrowsMessage<IllegalOperationError>(StrEq(message)); };

    EXPECT_THAT([&] { delegate->setPlayerName(""); }, refusal("null player name is not valid"));
    EXPECT_THAT([&] { delegate->setPlayerVersion(""); }, refusal("null player version is not valid"));
    delegate->setPlayerName("player");
    EXPECT_THAT([&] { delegate->setMedia(episode()); }, refusal("player version must be set first"));
    EXPECT_THAT([&] { delegate->setMediaLength(1); }, refusal("You must set media before you can change its length!"));
    EXPECT_THAT([&] { delegate->avPlayEvent(0, labels); }, refusal("player delegate has not been set!"));
    delegate->setPlayerDelegate(std::make_shared<Player>());
    EXPECT_THAT([&] { delegate->avPlayEvent(0, labels); }, refusal("media has not been set!"));
    EXPECT_THAT(
        [&] { delegate->avEndEvent(0, labels); }, refusal("asked to end a spring stream object that doesn't exist"));
}

} // namespace
} // namespace analytics
