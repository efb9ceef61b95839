/*
 * Plays samples through a player against an origin in real time, so a test can't step the clock
 * and waits in the loop until a condition holds. A typical test starts a play, waits for a line
 * from the recorder, then takes the recorded lines and compares them with the full expected order.
 * Facts that the lines don't carry, such as the supplier in use or the requests sent, come from
 * the recorder's fields and the origin's request list. The parameterised suites repeat this for
 * several kinds of delivery.
 */
#include "playback/Statics.h"
#include "playback/base/DorvakBase.h"
#include "playback/fixtures/PlayerRecorder.h"
#include "playback/model/PlaylistOptions.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "runtime/base/Url.h"
#include "runtime/data/Xml.h"
#include "runtime/display/Stage.h"
#include "support/Origin.h"
#include "support/RealTime.h"

#include <gmock/gmock.h>

#include <cmath>

namespace playback {

namespace {

using namespace testing;
using runtime::Value;
using Cdn = support::Origin::Cdn;

// Starting here leaves a short remainder, so a test can reach the end in real time. One test
// starts 1.5 s later, at 59.5, so the samples have to run beyond that.
constexpr double NEAR_THE_END_S = 58;
// Serves as the tolerance on the position after a failover: with a last position of 21.3, a
// resumption from 19.3 to 23.3 passes.
constexpr double KEYFRAME_INTERVAL_S = 2;

class RealOrigin : public Test {
protected:
    RealOrigin() { options->mediationUrl = origin.mediationUrl(); }
    // The body runs before the members are destroyed, so the statics are reset while the player
    // and the origin still exist.
    ~RealOrigin() override { resetStatics(); }

    // Counts recorded lines instead of waiting for a new one, so it passes at once if the line
    // came before the call.
    AssertionResult hears(std::string_view line, int times = 1)
    {
        if (loop.waitFor([&] { return events.count(line) >= times; }))
            return AssertionSuccess();
        // The lines heard so far become the message, so a timeout shows how far the play got.
        return AssertionFailure() << PrintToString(events.take());
    }

    bool progresses()
    {
        // NaN is not greater than 0, so a position left by an earlier item can't satisfy the wait.
        // It takes a fresh one.
        events.positionS = runtime::NaN;
        return loop.waitFor([&] { return events.positionS > 0; });
    }

    void play(std::string_view sample, double startTimeS)
    {
        player->setPlayOptions(origin.playlistUrl(sample), options);
        // A failed ASSERT_TRUE returns from this helper, not from the test that called it, which
        // then goes on to its own waits.
        ASSERT_TRUE(hears("loaded"));
        player->play(startTimeS);
    }

    int selections() const
    {
        // Cuts the URL template at its first brace and keeps the path: a template ending in
        // "/select/{id}" would give "/select/", and requests that begin with it count as
        // selections. Without a brace the whole URL is used.
        const auto path = runtime::Url::parse(options->mediationUrl.substr(0, options->mediationUrl.find('{')))->path();
        return static_cast<int>(std::ranges::count_if(
            origin.requests(), [&](const auto& request) { return request.target.starts_with(path); }));
    }

    bool receives(std::string_view part)
    {
        // Waits because a report can reach the origin after the event that caused it. Requests
        // made before the call count too.
        return loop.waitFor([&] {
            return std::ranges::any_of(
                origin.requests(), [&](const auto& request) { return runtime::contains(request.target, part); });
        });
    }

    // Members are built from top to bottom and destroyed in reverse. The deployment is read from a
    // path that the origin gives, and the recorder is built on the player, so this order matters.
    support::RealTime loop;
    support::Origin origin;
    runtime::Deployment deployment = runtime::Deployment::fromFile(origin.deploymentPath());
    runtime::Replacement<runtime::Deployment> installed{deployment};
    std::shared_ptr<PlaylistOptions> options = std::make_shared<PlaylistOptions>();
    std::shared_ptr<DorvakBase> player = runtime::make<DorvakBase>();
    fixtures::PlayerRecorder events{*player};
};

TEST_F(RealOrigin, TheSecondSupplierPlaysWhatTheFirstLacks)
{
    play("failover", 0);
    ASSERT_TRUE(progresses());

    // A single "attempt" is expected: the change of supplier shows as error 3003 followed by
    // "started", and the metadata tells who took over.
    EXPECT_THAT(events.take(), ElementsAre("loaded", "attempt primary", "error 3003", "started"));
    EXPECT_EQ(events.metaData->cdn, "secondary");
}

TEST_F(RealOrigin, AStreamThatBothSuppliersLackIsGivenUp)
{
    const auto connection = [&](const std::string& supplier, Cdn cdn) {
        return "<connection supplier='" + supplier + "' server='" + origin.address(cdn) + "' identifier='mp4:no.mp4'/>";
    };
    const auto playlist = "<playlist><item kind='programme'><media kind='video' type='video/mp4' encoding='h264' "
                          "bitrate='800'>"
        + connection("primary", Cdn::Primary) + connection("secondary", Cdn::Secondary) + "</media></item></playlist>";
    player->setPlaylist(*runtime::parseXml(playlist), options);
    player->play();
    // Error 3024 ends the expected list, after one error 3003 for each supplier and then 3008, so
    // waiting for it means the list is complete.
    ASSERT_TRUE(hears("error 3024"));

    EXPECT_THAT(events.take(),
        ElementsAre("loaded", StartsWith("attempt"), "error 3003", "error 3003", "error 3008", "error 3024"));
}

TEST_F(RealOrigin, TheSecondServerTakesOverWhereTheFirstWasKilled)
{
    double lastPositionS = runtime::NaN;
    double resumedAtS = runtime::NaN;
    events.onLine = [&](const std::string& line) {
        if (line == "network up")
            lastPositionS = events.positionS;
        // The NaN check keeps the first progress after the second "started". Later ones would move
        // the resumed position on.
        if (line == "progress" && events.count("started") == 2 && std::isnan(resumedAtS))
            resumedAtS = events.positionS;
    };
    play("rtmp", 20);
    // Half a second beyond the start shows that the stream really runs before its server is
    // killed.
    ASSERT_TRUE(loop.waitFor([&] { return events.positionS > 20.5; }));

    origin.kill(Cdn::Primary);
    ASSERT_TRUE(loop.waitFor([&] { return !std::isnan(resumedAtS); })) << PrintToString(events.take());

    EXPECT_THAT(
        events.take(), ElementsAre("loaded", "attempt primary", "started", "error 3011", "network up", "started"));
    EXPECT_EQ(events.metaData->cdn, "secondary");
    EXPECT_NEAR(resumedAtS, lastPositionS, KEYFRAME_INTERVAL_S);
}

class RealSample : public RealOrigin, public WithParamInterface<const char*> {};

TEST_P(RealSample, PlaysAndIsReportedFromItsPlaylistUrlToTheEnd)
{
    const auto stage = runtime::make<runtime::Stage>();
    stage->addChild(player);
    options->enableWyvelReporting = true;
    options->statsInfo = Value::record({{"deviceId", "device"}});
    play(GetParam(), NEAR_THE_END_S);
    ASSERT_TRUE(hears("playlist complete"));

    EXPECT_THAT(
        events.take(), ElementsAre("loaded", StartsWith("attempt"), "started", "complete", "playlist complete"));
    EXPECT_GT(events.positionS, NEAR_THE_END_S);
    // The first three names belong to the page statistics, the two with ns_st_ev to the analytics.
    for (const auto* report : {"emSt_Play", "R_DORVAK_A_Playing", "emSt_End", "ns_st_ev=play", "ns_st_ev=end"})
        EXPECT_TRUE(receives(report)) << report;
}

// The scripted tests try every event of a longer play. This one has real sockets and decoders at work meanwhile.
TEST_P(RealSample, CanBeEndedFromInsideItsEvents)
{
    for (const std::string turn : {"loaded", "metadata", "started", "progress", "complete"}) {
        for (const bool destroys : {true, false}) {
            SCOPED_TRACE(turn + (destroys ? ", destroyed" : ", replaced"));
            auto ended = runtime::make<DorvakBase>();
            fixtures::PlayerRecorder heard(*ended);
            std::optional<int> heardAtEnd;
            bool ending = false;
            heard.onLine = [&](const std::string& line) {
                // The exchange marks the session as ended before ending it, so a repeat of the
                // line can't end it twice.
                if (line == turn && !std::exchange(ending, true)) {
                    destroys ? runtime::release(ended) : ended->setPlayOptions("", options);
                    // Counted inside the event, straight after the ending. Any line heard from
                    // then on makes the totals differ.
                    heardAtEnd = heard.total();
                } else if (line == "loaded") {
                    ended->play(NEAR_THE_END_S + 1.5);
                }
            };
            ended->setPlayOptions(origin.playlistUrl(GetParam()), options);
            ASSERT_TRUE(loop.waitFor([&] { return heardAtEnd.has_value(); })) << PrintToString(heard.take());
            // Gives sockets and decoders time to deliver something late, which would raise the
            // total.
            loop.pass(100ms);
            EXPECT_EQ(heard.total(), heardAtEnd);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Deliveries, RealSample, Values("rtmp", "adaptive", "progressive", "mp3"));

// A class of its own makes a separate suite, so the tests of RealSample aren't repeated and the
// list of samples can differ.
class RealPair : public RealSample {};

TEST_P(RealPair, AnIdentAndAProgrammeBothPlayAndTheSecondIsSelectedAhead)
{
    const std::string id = GetParam();
    const auto item = [&](std::string_view kind) { return Value::record({{"vpid", id}, {"kind", kind}}); };
    int selectionsAtFirstEnd = 0;
    events.onLine = [&](const std::string& line) {
        // The first "complete" is the ident's. Two selections at that moment mean the second item
        // was selected while the ident still played.
        if (line == "complete" && events.count(line) == 1)
            selectionsAtFirstEnd = selections();
    };
    const auto items = Value::list({item("ident"), item(id == "mp3" ? "audio" : "programme")});
    player->setPlaylistObject(Value::record({{"items", items}}), options);
    player->play(NEAR_THE_END_S - 1);

    ASSERT_TRUE(hears("started", 2));
    ASSERT_TRUE(progresses());
    // The ident was started at 57, so a position below 10 shows that the next item begins near its
    // own start.
    EXPECT_LT(events.positionS, 10);
    EXPECT_NE(events.itemInfo->kind, "ident");
    player->seekTo(NEAR_THE_END_S);
    ASSERT_TRUE(hears("playlist complete"));

    EXPECT_THAT(events.take(),
        ElementsAre("loaded", StartsWith("attempt"), "started", "complete", StartsWith("attempt"), "started", "seek 58",
            "sought", "complete", "playlist complete"));
    EXPECT_EQ(selectionsAtFirstEnd, 2);
    EXPECT_EQ(selections(), 2);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, RealPair, Values("adaptive", "progressive", "mp3"));

} // namespace

} // namespace playback
