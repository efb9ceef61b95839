/*
 * Pins the exact addresses that usage and error reports are sent to, including parameter order and
 * encoding. Both loggers work through static calls and settings, and the fixture gives StatsLogger
 * a loader and a shared StatsData record that tests may change between calls. The report action
 * set there traces what is handed on, so a test sees both the request and the hand-over.
 */
#include "player/beacons/PexaLogger.h"
#include "player/beacons/StatsLogger.h"
#include "player/fixtures/PlayerTest.h"
#include "player/loaders/VantorLoader.h"
#include "player/records/StatsData.h"
#include "runtime/base/UriCoding.h"

using namespace player;
using runtime::Value;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

struct Beacons : PlayerTest {
    Beacons()
    {
        StatsLogger::init(runtime::make<VantorLoader>(), data);
        StatsLogger::setEnableWyvelReporting(true);
        StatsLogger::setWyvelReportAction(
            {trace.owner(), [this](const std::string& action, const std::string& control, const Value& labels) {
                 trace.add(action + " " + control + " " + describe(labels));
             }});
    }

    const std::shared_ptr<StatsData> data =
        std::make_shared<StatsData>(Value::record({{"daxBaseURL", "http://usage/s?"}}));
};

TEST_F(Beacons, AnActionIsSentAndThenHandedOn)
{
    // The logger already holds this record, so the change still shows up, as the last parameter.
    data->playlistURL = "http://h/p";
    // The space and the & are encoded so that the name stays one parameter. The empty value is
    // written as null in the address but handed on as undefined.
    StatsLogger::trackAction("a b&c", "drag", Value::record({{"seek_time", 1.5}, {"id", Value()}}));

    EXPECT_THAT(http.urls(),
        ElementsAre("http://usage/s?name=vantor.player.page&ns_type=hidden&app_name=Pellmora&app_type=web&app_version="
                    "&mediaplayer_name=Pellmora&mediaplayer_type=video"
                    "&mediaplayer_version=2.17.1-SNAPSHOT.1650605-VantorCommonLibrary&control_id=a%20b%26c"
                    "&action_type=drag&seek_time=1.5&id=null&playlist_url=http%3A%2F%2Fh%2Fp"));
    EXPECT_THAT(trace.lines(), ElementsAre("drag a b&c {seek_time: 1.5, id: undefined}"));
}

TEST_F(Beacons, AnUntrackedActionIsOnlyRemembered)
{
    // Here the call itself declines tracking; below, the shared record switches it off. The action
    // is remembered even so.
    StatsLogger::trackAction("play", "click", nullptr, false);
    data->daxReportingEnabled = false;
    StatsLogger::trackAction("play", "key_press");

    EXPECT_EQ(StatsLogger::lastAction(), "key_press");
    EXPECT_THAT(http.urls(), IsEmpty());
    EXPECT_THAT(trace.lines(), IsEmpty());
}

TEST_F(Beacons, AnErrorReportKeepsOutsideValuesInTheirOwnSegments)
{
    PexaLogger::PEXA_BASE_URL = "http://events/e//";
    // Left as it is, ".." would climb out of its path segment, so it becomes "--". In the same way
    // "s?%41" turns into "s%3F%2541", with its percent sign encoded too.
    PexaLogger::DEVICE_TYPE = "..";
    PexaLogger::updateProgrammeId("urn:a/b");
    PexaLogger::setSessionId("s?%41");
    PexaLogger::updateMetadata(Value::record({{"cdn", "one"}, {"bitrate", runtime::NaN}, {"transferFormat", nullptr}}));

    const auto url = PexaLogger::logError(3003, "Not found", " a/b ");

    // The detail has lost its outer spaces, and its slash has become a backslash.
    const auto content =
        R"({ code: 3003, cdn:"one", bitrate: NaN, format:"null", message: "Not found", detail: "a\b" })";
    EXPECT_EQ(url,
        "http://events/e/duvadarerovo/--/pellmora/1.12.2-SNAPSHOT.1652166-Pellmora/urn-a%2Fb/s%3F%2541/error/"
            + runtime::encodeUriComponent(content) + "?cb=1434369600000");
    // One error makes two requests, first the usage report and then the address that logError()
    // returned.
    EXPECT_THAT(http.urls(),
        ElementsAre(EndsWith("control_id=error_3003&action_type=error_error&vantor_id=urn%3Aa%2Fb&vantor_cdn=one"
                             "&vantor_bitrate=NaN&vantor_format=null"),
            url));
}

TEST_F(Beacons, EachCodeHasItsCapAndPlugInsHaveNone)
{
    for (const auto& [code, cap] : {std::pair{2060, 3}, {3003, 100}}) {
        http.forgetRequests();
        for (int i = 0; i < cap; ++i)
            PexaLogger::logError(code);
        // The call beyond the cap returns an empty address and sends nothing, so the counts below
        // still equal the cap.
        EXPECT_EQ(PexaLogger::logError(code), "");
        EXPECT_THAT(http.urls("http://events.ordwyn.localhost/e/"), SizeIs(cap));
        EXPECT_THAT(http.urls("http://usage/"), SizeIs(cap));
    }

    http.forgetRequests();
    // While switched off, the logger still builds and returns the address but does not request it.
    PexaLogger::ENABLED = false;
    EXPECT_THAT(PexaLogger::trackPlugin("a/b", true), EndsWith("-Pellmora///unloaded/a%5Cb?cb=1434369600000"));
    EXPECT_THAT(http.urls(), IsEmpty());
}

} // namespace
