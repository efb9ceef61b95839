/*
 * Reads back the requests that a play sends to two destinations, the page statistics and the
 * analytics collection, and checks what they tell. Two helpers turn the request URLs into short
 * lines, so a test can start a play, advance the clock and compare whole sequences. Requests pile
 * up over a test until they are forgotten, so sessions started one after the other appear in the
 * same list. Options are set before each start, as the session is started with them.
 */
#include "playback/Statics.h"
#include "playback/base/ScriptedPlayer.h"
#include "runtime/base/Text.h"
#include "runtime/display/Stage.h"
#include "support/Query.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace testing;
using support::Delivery;
using Lines = std::vector<std::string>;

/// The field of a pixel that follows the name.
std::string positionalField(const std::string& url, const std::string& name)
{
    const auto fields = runtime::split(url, "~RS~");
    // Names and values are neighbours in the split list: "t~RS~emSt_Play" gives "emSt_Play" for
    // "t". The name has to be present, since the result is whatever stands after it.
    return *std::next(std::ranges::find(fields, name));
}

struct Reporting : Test, fixtures::ScriptedPlayer {
    Reporting()
    {
        stage->addChild(player);
        options->enableWyvelReporting = true;
        options->statsInfo = runtime::Value::record({{"deviceId", "device"}});
        // Gives requests to the analytics site an empty answer.
        http.answerPrefix(siteOf("hosts.analyticsCollection"), {});
    }
    ~Reporting() override { resetStatics(); }

    std::string siteOf(std::string_view host) const { return "http://" + deployment.text(host); }

    /// The name of each pixel, and those of its parameters.
    Lines pixels(std::string_view keys = "")
    {
        clock.settle();
        Lines lines;
        for (const auto& url : http.urls(siteOf("hosts.pageStatistics"))) {
            lines.push_back(positionalField(url, "t"));
            // The space is added even when none of the keys is found, which is why some expected
            // lines end in one, such as "emSt_Play ".
            if (!keys.empty())
                lines.back() += " " + support::pick(support::queryOf(positionalField(url, "q")), keys);
        }
        return lines;
    }

    /// Such as "p01 pause 12", with the position in seconds. A repetition is left out.
    Lines viewing()
    {
        clock.settle();
        Lines lines;
        for (const auto& url : http.urls(siteOf("hosts.analyticsCollection"))) {
            auto labels = support::queryOf(url);
            // The label is in milliseconds and the division drops the fraction, so 12900 becomes
            // 12.
            const auto seconds = std::stoi(labels["ns_position"]) / 1000;
            if (labels["ns_st_ev"] != "buffer")
                lines.push_back(labels["version_id"] + " " + labels["ns_st_ev"] + " " + std::to_string(seconds));
        }
        // Removes neighbours that are equal, so the same event in the same second is told once.
        // "p01 play 12" after "p01 pause 12" stays.
        lines.erase(std::ranges::unique(lines).begin(), lines.end());
        return lines;
    }

    std::shared_ptr<runtime::Stage> stage = runtime::make<runtime::Stage>();
};

struct ReportingOf : Reporting, WithParamInterface<Delivery> {};

TEST_P(ReportingOf, AWholePlayIsToldOnBothRoads)
{
    start({{.delivery = GetParam(), .durationS = 100}});
    clock.advance(11s);
    player->pause();
    clock.advance(30s);
    player->play();
    clock.advance(2s);
    player->seekTo(95);
    clock.advance(200s);

    auto told = pixels("xtd xta");
    std::erase(told, "R_DORVAK_C_Open ");
    // The xta value counts seconds played, not the position: 14 before the seek and 5 from 95 to
    // 100 make about 19, and the pause of 30 s adds nothing. The analytics below give positions,
    // so there the end is 100.
    EXPECT_THAT(told,
        ElementsAre("emSt_Play ", "R_DORVAK_A_Playing xtd=100 xta=0", "R_DORVAK_A_Playing xtd=100 xta=9",
            "R_DORVAK_A_Pause xtd=100 xta=12", "R_DORVAK_A_Resume xtd=100 xta=12", "R_DORVAK_A_Scrub xtd=100 xta=14",
            MatchesRegex("emSt_End xtd=100 xta=1[89]")));
    EXPECT_THAT(viewing(),
        ElementsAre("p01 play 0", "p01 pause 12", "p01 play 12", "p01 pause 14", "p01 play 95", "p01 end 100"));
}

TEST_P(ReportingOf, AStopEndsTheViewingAndTheHeartbeats)
{
    start({{.delivery = GetParam(), .durationS = 600}}, 30);
    // Taken before the stop, so the comparison after 200 s shows that neither the stop nor a later
    // heartbeat added a pixel.
    const auto toldBefore = pixels();
    player->stop();
    clock.advance(200s);

    EXPECT_EQ(pixels(), toldBefore);
    EXPECT_THAT(viewing(), ElementsAre("p01 play 30", MatchesRegex("p01 end 3[01]")));
}

TEST_P(ReportingOf, EachProgrammeEndsWhereItWasLeftAndNoIdentIsCounted)
{
    start({{.id = "left", .delivery = GetParam()}}, 30);
    // This start replaces a session that is still playing, which must end the first programme at
    // its own position before p01 begins.
    start({{.delivery = GetParam(), .durationS = 5},
        {.id = "ident", .kind = "ident", .delivery = GetParam(), .durationS = 5}});
    clock.advance(200s);

    EXPECT_THAT(viewing(), ElementsAre("left play 30", MatchesRegex("left end 3[01]"), "p01 play 0", "p01 end 5"));
}

INSTANTIATE_TEST_SUITE_P(
    Deliveries, ReportingOf, Values(Delivery::Rtmp, Delivery::Adaptive, Delivery::Mp4, Delivery::Mp3));

TEST_F(Reporting, AStoppedLiveStreamFallsSilent)
{
    for (const auto delivery : {Delivery::Rtmp, Delivery::Adaptive}) {
        start({{.delivery = delivery, .live = true}});
        // Lets the reports of the start go out before they are forgotten. Otherwise they could be
        // taken for reports sent after the stop.
        clock.settle();
        http.forgetRequests();
        player->stop();
        clock.advance(200s);

        EXPECT_THAT(pixels(), IsEmpty());
        EXPECT_THAT(viewing(), ElementsAre("p01 end 0"));
    }
}

TEST_F(Reporting, AProgrammeThatFailsEndsAtItsLastPosition)
{
    // With a single supplier there is nowhere to fail over to, so the failure is fatal and shows
    // as 3024.
    start({{.suppliers = {"first"}}}, 30);
    origin.cdn("first").sendStreamStatus(runtime::status::PLAY_FAILED);
    clock.advance(200s);

    EXPECT_THAT(pixels("xc xen"),
        ElementsAre("emSt_Play ", "R_DORVAK_C_Open xc=first", "R_DORVAK_A_Playing xc=first",
            "R_DORVAK_P_Fatal xc=first xen=3024", "R_DORVAK_P_Fail xc=first"));
    EXPECT_THAT(viewing(), ElementsAre("p01 play 30", "p01 end 31"));
}

TEST_F(Reporting, AnOutageThatOutlastsTheWaitEndsTheViewing)
{
    start({{.delivery = Delivery::Adaptive}}, 30);
    origin.setNetworkUp(false);
    origin.adaptive.stream().fail(runtime::MediaError::StreamNotFound);
    clock.advance(300s);

    // The viewing ends at 31, where the stream was lost, although the clock ran on for 300 s.
    EXPECT_EQ(viewing().back(), "p01 end 31");
}

TEST_F(Reporting, ANewsPageHearsOfEachTurnAndOfTheFullScreen)
{
    options->pageType = "story";
    options->edition = "domestic";
    start({{.durationS = 5}});
    stage->noteDisplayState(runtime::DisplayState::FullScreen);
    // Leaving the full screen adds no line: the expected list has one "story_Fullscreen", from
    // entering it.
    stage->noteDisplayState(runtime::DisplayState::Normal);
    clock.advance(10s);

    auto told = pixels();
    // Keeps the page's own pixels and drops the general ones, which other tests cover.
    std::erase_if(told, [](const auto& name) { return !name.starts_with("story_"); });
    EXPECT_THAT(told,
        ElementsAre("story_Load", "story_Play", "story_Started", "story_Fullscreen", "story_End", "story_Finished"));
}

TEST_F(Reporting, GoesToThePageStatisticsThatTheOptionsAskFor)
{
    const auto pixelHost = "http://" + deployment.text("hosts.pageStatistics");
    start();
    EXPECT_GT(events.count("report"), 0);
    // Ties the two records together: each "report" event must match one request to the host.
    EXPECT_THAT(http.urls(pixelHost), SizeIs(events.count("report")));

    // Without this, requests of the first session would still be listed and the next check for
    // none would fail.
    http.forgetRequests();
    options->enableStatsReporting = false;
    start();
    EXPECT_THAT(http.urls(pixelHost), IsEmpty());

    options->enableStatsReporting = true;
    options->customNuvexURL = "http://pixels.localhost/o.gif";
    options->pageType = "story";
    options->edition = "domestic";
    start();
    EXPECT_THAT(http.urls("http://pixels.localhost/"), Contains(HasSubstr("~RS~story_")));
    // With these options error 3026 is expected beside the pixels, and its text must have the
    // {NUM} placeholder filled in.
    EXPECT_EQ(events.error->code, 3026);
    EXPECT_THAT(events.error->description, Not(HasSubstr("{NUM}")));
}

TEST_F(Reporting, PassesOnActionsWhileTheOptionsAskForAnalytics)
{
    for (const bool enabled : {true, false}) {
        options->enableWyvelReporting = enabled;
        // An ident adds no viewing of its own, so the action is the one request expected at the
        // collection site.
        start({{.id = "ident", .kind = "ident"}});
        player->wyvelReportAction("click", enabled ? "heard" : "unheard");
        clock.settle();
    }

    // Checked once for both rounds: exactly one request may exist, and it must be from the round
    // with analytics enabled.
    EXPECT_THAT(http.urls(siteOf("hosts.analyticsCollection")), ElementsAre(HasSubstr("action_name=heard")));
}

} // namespace

} // namespace playback
