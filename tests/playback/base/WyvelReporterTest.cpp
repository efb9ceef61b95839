/*
 * Starts a reporter for one item, calls it as a player would, and checks the measurements that
 * come out. They go to the scripted HTTP, which holds the requested addresses until takeSent picks
 * labels out of them and forgets them. What is told to the page is read back through console.
 * Options are filled in before start, because the reporter is built from them there. The
 * destructor resets the statics, so that shared state is not carried into the next test.
 */
#include "playback/base/WyvelReporter.h"

#include "analytics/delegates/AbstractDelegate.h"
#include "analytics/senders/PanelAdapter.h"
#include "analytics/senders/PanelSensor.h"
#include "playback/Statics.h"
#include "playback/controllers/MediaData.h"
#include "playback/fixtures/Media.h"
#include "playback/model/PlaylistOptions.h"
#include "runtime/display/Stage.h"
#include "support/Query.h"
#include "support/ScriptedHttp.h"
#include "support/ScriptedPage.h"
#include "support/TestDeployment.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace playback {
namespace {

using runtime::Value;
using namespace testing;

struct AnalyticsBridge : Test {
    AnalyticsBridge()
    {
        // Requests need an answer here; the test of unloading replaces this one with silence to
        // keep a request pending.
        http.answerPrefix("http://", {});
        options.statsInfo = Value::record({{"deviceId", "dev"}});
        options.prependVersionInfo = "V1.12.2-Beta";
    }
    ~AnalyticsBridge() override { resetStatics(); }

    void start(const fixtures::ItemSpec& item = {}, std::shared_ptr<analytics::Thrumm> client = nullptr)
    {
        bridge = runtime::make<WyvelReporter>(stage, options, std::move(client));
        bridge->setMediaItem(*fixtures::container(item));
    }

    /// Those labels of each measurement since the last call.
    std::vector<std::string> takeSent(std::string_view keys)
    {
        // Settling lets work that is already due finish, so that its requests are counted in this
        // call and not in the next.
        clock.settle();
        std::vector<std::string> sent;
        for (const auto& url : http.urls())
            sent.push_back(support::pick(support::queryOf(url), keys));
        // A test that also checks whole addresses has to read http.urls() before it calls
        // takeSent, which leaves that list empty.
        http.forgetRequests();
        return sent;
    }

    std::vector<std::string> console() const
    {
        // Calls to the page are not told apart by function: the first argument of each becomes a
        // line, so a call without arguments would throw here.
        std::vector<std::string> lines;
        for (const auto& call : page.calls())
            lines.push_back(call.arguments.at(0).toText());
        return lines;
    }

    support::VirtualTime clock;
    support::TestDeployment deployment;
    support::ScriptedHttp http;
    support::ScriptedPage page;
    std::shared_ptr<runtime::Stage> stage = runtime::make<runtime::Stage>();
    PlaylistOptions options;
    std::shared_ptr<WyvelReporter> bridge;
};

TEST_F(AnalyticsBridge, APlayReachesTheCollectionUrlWithThePlayersLabels)
{
    // The fixed random number makes the trace predictable: 0.25 is what ends DORVAK_TESTING_0.25,
    // in the label as well as on the console.
    clock.setRandom({0.25});
    // The capitals matter. This value is expected to come out as app_type=web, while the
    // lower-case mobile-app of the next test is kept.
    options.appType = "Mobile-App";
    start();
    MediaData progress;
    progress.bytesLoaded = 4096;
    progress.currentDuration = 60;
    // The label ordwyn_vantor_lo is the duration less the current time: 60 - 12.5 = 47.5.
    progress.currentTime = 12.5;
    bridge->updateVantorLabels(nullptr, &progress);
    // Fractions are cut off before the change of unit, so 796.9 is sent as 796000 and the position
    // 12.9 below as 12000.
    bridge->setMediaBitrate(796.9);
    bridge->playResume(12.9);

    EXPECT_THAT(http.urls(),
        ElementsAre(
            StartsWith("http://analytics.ordwyn.localhost/thrummchamber/comscore?api_key=testkey0testkey0testkey0&")));
    EXPECT_THAT(takeSent("ns_position ns_st_ci version_id ns_st_ty ns_st_br ordwyn_st_cdn app_name app_type name trace "
                         "ns_st_mp ns_st_mv ns_st_vo ns_st_ws ordwyn_vantor_bd ordwyn_vantor_lo ordwyn_vantor_lr "
                         "ordwyn_vantor_bv ordwyn_vantor_sf"),
        ElementsAre(
            "ns_position=12000 ns_st_ci=p01 version_id=p01 ns_st_ty=vod ns_st_br=796000 ordwyn_st_cdn=undefined "
            "app_name=pellmora app_type=web name=vantor.player.page trace=DORVAK_TESTING_0.25 ns_st_mp=pellmora "
            "ns_st_mv=1.12.2 ns_st_vo=70 ns_st_ws=norm ordwyn_vantor_bd=4096 ordwyn_vantor_lo=47.5 "
            "ordwyn_vantor_lr=0 ordwyn_vantor_bv=unknown ordwyn_vantor_sf=v1.12.2-beta"));
    EXPECT_THAT(console(), ElementsAre("Trace: DORVAK_TESTING_0.25"));
}

TEST_F(AnalyticsBridge, OptionsMayNameAnotherCollectorWhichGetsNoTrace)
{
    // With a collector of its own the measurement carries no trace label, and the console stays
    // empty too.
    options.comscoreURL = "http://other.example/p";
    options.appType = "mobile-app";
    start({.kind = "radioProgramme", .suppliers = {{"akamai"}}});
    bridge->pause();

    EXPECT_THAT(http.urls(), ElementsAre(StartsWith("http://other.example/p?")));
    EXPECT_THAT(takeSent("trace app_type ns_st_ty ordwyn_st_cdn version_id"),
        ElementsAre("app_type=mobile-app ns_st_ty=aod ordwyn_st_cdn=akamai version_id=unknown"));
    EXPECT_THAT(console(), IsEmpty());
}

TEST_F(AnalyticsBridge, PositionsAreWholeSecondsAndAnEndWithoutOneIsAtTheDuration)
{
    start();
    // The first usable length wins: -1 and NaN are passed over, 3600.6 is kept, and the later 10
    // does not replace it.
    for (const double length : {-1.0, runtime::NaN, 3600.6, 10.0})
        bridge->setMediaLength(length);
    bridge->playResume(runtime::NaN);
    bridge->buffering(3.9);
    // A seek is reported as a pause event at the new position, here 4000.
    bridge->seek(4);
    // Without a position the end falls at the length in whole seconds, so 3600.6 gives 3600000,
    // though ns_st_cl keeps the fraction.
    bridge->end();
    // For an item with live rewind, the length 50 and the positions 30 and 40 are all expected to
    // be sent as 0.
    bridge->setMediaItem(*fixtures::container({.identifier = "one", .liveRewind = true}));
    bridge->setMediaLength(50);
    bridge->playResume(30);
    bridge->end(40);

    EXPECT_THAT(takeSent("ns_st_ev ns_position ns_st_cl service_id"),
        ElementsAre("ns_st_ev=play ns_position=0 ns_st_cl=3600.6", "ns_st_ev=buffer ns_position=3000 ns_st_cl=3600.6",
            "ns_st_ev=pause ns_position=4000 ns_st_cl=3600.6", "ns_st_ev=end ns_position=3600000 ns_st_cl=3600.6",
            "ns_st_ev=play ns_position=0 ns_st_cl=0 service_id=one",
            "ns_st_ev=end ns_position=0 ns_st_cl=0 service_id=one"));
}

TEST_F(AnalyticsBridge, TheContentIdAndTheIdentityLastForOnePlaylist)
{
    const auto play = [&](const std::string& identifier) {
        bridge->setMediaItem(*fixtures::container({.identifier = identifier}));
        bridge->playResume();
    };
    // The parent takes the place of the item's own identifier as ns_st_ci, while version_id still
    // follows the item.
    options.statsInfo.set("parentPID", "parent");
    options.statsInfo.set("ordwynIdentity", "me");
    start();
    play("a");
    // New stats data begins a new playlist: the parent and the identity are dropped, and the next
    // item, b, gives the content id. Item c then changes version_id but leaves ns_st_ci at b.
    bridge->setStatsData(PlaylistOptions());
    play("b");
    play("c");

    EXPECT_THAT(takeSent("ns_st_ci version_id ordwyn_identity"),
        ElementsAre(
            "ns_st_ci=parent version_id=a ordwyn_identity=me", "ns_st_ci=b version_id=b", "ns_st_ci=b version_id=c"));
}

TEST_F(AnalyticsBridge, UserActionsCarryCleanedLabelsAndInformationOnlySetsState)
{
    start();
    // Text is trimmed, lower-cased and joined by hyphens, and the number is left as it is. The
    // null version_id removes that label from this one action; the drag below has p01 again.
    bridge->userAction("click", "play", Value::record({{"title", "  Hello World! "}, {"at", 1.5}, {"version_id", {}}}));
    // Neither WYVEL_INFO call makes a request. The subtitle flag shows up later, as
    // ordwyn_st_sub=1 on the pause.
    bridge->userAction("WYVEL_INFO", "SUBS", Value::record({{"isSubtitled", true}}));
    bridge->userAction("WYVEL_INFO", "OTHER");
    bridge->userAction("drag", "seek");
    // In floating point 0.29 times 100 falls just short of 29, and the fraction is cut off, which
    // gives 28.
    bridge->setVolume(0.29);
    bridge->pause();

    EXPECT_THAT(takeSent("action_type action_name title at version_id ordwyn_st_sub ns_st_vo"),
        ElementsAre("action_type=click action_name=play title=hello-world at=1.5",
            "action_type=drag action_name=seek version_id=p01", "version_id=p01 ordwyn_st_sub=1 ns_st_vo=28"));
}

TEST_F(AnalyticsBridge, WithoutADeviceIdItKeepsItsRecordAndSendsNothing)
{
    options.statsInfo.set("deviceId", "");
    start();
    bridge->playResume(5);

    EXPECT_EQ(bridge->currentMedia().value().contentId(), "p01");
    EXPECT_EQ(bridge->playHeadPosition(), 5);
    // takeSent returns one entry for each request whatever labels it is asked for, so an empty
    // list means that there was no request.
    EXPECT_THAT(takeSent(""), IsEmpty());
}

TEST_F(AnalyticsBridge, FailuresOfTheClientBecomeConsoleLines)
{
    // Throws from the calls that the reporter makes on its client. The version is the first step
    // of the introduction, so its exception must keep setPlayerIsPopped from being reached, while
    // the counter name and the media are still tried afterwards.
    struct Failing : analytics::AbstractDelegate {
        void setPlayerVersion(std::string_view) override { throw std::runtime_error("version"); }
        void setPlayerIsPopped(bool) override { ADD_FAILURE() << "the rest of the introduction is skipped"; }
        void setCounterName(std::string_view) override { throw std::runtime_error("counter"); }
        void setMedia(const analytics::Media&) override { throw std::runtime_error("media"); }
        void avSeekEvent(double, analytics::Labels&) override { throw std::runtime_error("seek"); }
    };
    options.statsInfo.set("trace", "T1");
    start({}, runtime::make<Failing>());
    bridge->seek(3);
    bridge->destroy();
    // After destroy the client must not be called again, so the expected lines hold a single
    // avSeekEvent exception.
    bridge->seek(4);

    EXPECT_THAT(console(),
        ElementsAre("Trace: T1", "version", "Failed to setCounterName: counter", "Thrumm's setMedia exception: media",
            "Thrumm's avSeekEvent exception: seek"));
}

TEST_F(AnalyticsBridge, UnloadingTheLibraryEndsWhatOutlivesTheBridge)
{
    // Silence leaves requests open, which gives the reset below something to end.
    http.answerPrefix("http://", support::HttpAnswer::silence());
    start();
    bridge->playResume();
    bridge->destroy();
    analytics::PanelSensor::forSite("site")->watch(analytics::PanelAdapter::forStream({}), {});
    clock.settle();
    ASSERT_EQ(http.pending(), 1u);

    // The bridge is already destroyed, so the open request and any timers have to be ended from
    // here. The fixture's destructor calls resetStatics once more, so it must bear being called
    // twice in a row.
    resetStatics();
    clock.settle();

    EXPECT_EQ(http.pending(), 0u);
    EXPECT_TRUE(clock.idle());
}

} // namespace
} // namespace playback
