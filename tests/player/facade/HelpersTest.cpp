/*
 * Tests the classes that the facade leans on directly, without loading or playing anything. Host
 * settings become playlist options, which are then adjusted to the player's width. Host overrides
 * are laid over a playlist, media reports become the times and windows shown to the viewer, and a
 * requested time becomes a position in the stream. NaN stands for an unknown time or an unset
 * limit in many of the expected values.
 */
#include "playback/model/PlaylistOptions.h"
#include "player/facade/Announcer.h"
#include "player/facade/PlaylistOptionsBuilder.h"
#include "player/facade/PlaylistRecords.h"
#include "player/facade/SeekHelper.h"
#include "player/facade/TimeHelper.h"
#include "player/fixtures/FacadeTest.h"
#include "player/records/Options.h"
#include "player/records/Playlist.h"

namespace player {
namespace {

using namespace testing;
using runtime::NaN;
using runtime::Value;

TEST(PlaylistOptionsBuilder, ReadsEachKindOfSetting)
{
    // Each row holds the host's record, the field to read and its printed form, so strings are
    // expected with their quotes. The value "hd" has to be in lower case, while "TRUE" counts as
    // true and "yes" as false. An explicit bitrateFloor wins over the one that comes with the
    // quality. Kinds to suppress are read from the singular key only, and only from a list.
    const std::tuple<Value, std::string_view, std::string_view> cases[]{
        {nullptr, "startingQuality", "50"},
        {Value::record({{"quality", "low"}}), "startingQuality", "0"},
        {Value::record({{"quality", "HD"}}), "bitrateFloor", "NaN"},
        {Value::record({{"quality", "hd"}}), "bitrateCeiling", "2147483647"},
        {Value::record({{"quality", "hd"}, {"bitrateFloor", "800"}}), "bitrateFloor", "800"},
        {Value::record({{"sessionID", ""}}), "sessionID", R"("unknown")"},
        {Value::record({{"comscoreURL", 0}}), "comscoreURL", R"("")"},
        {Value::record({{"suppressItemKind", Value::list({"ident"})}}), "suppressItemKinds", R"(["ident"])"},
        {Value::record({{"suppressItemKind", "ident"}}), "suppressItemKinds", "[]"},
        {Value::record({{"suppressItemKinds", Value::list({"ident"})}}), "suppressItemKinds", "[]"},
        {Value::record({{"statsInfo", nullptr}}), "statsInfo", "{}"},
        {Value::record({{"statsObject", Value::record()}}), "statsInfo", "null"},
        {Value::record({{"enableWyvelReporting", "TRUE"}}), "enableWyvelReporting", "true"},
        {Value::record({{"enableStatsReporting", "yes"}}), "enableStatsReporting", "false"},
    };
    for (const auto& [data, field, expected] : cases)
        EXPECT_EQ(runtime::describe(PlaylistOptionsBuilder::build(data)->get(field)), expected) << data;
}

TEST(PlaylistOptionsBuilder, MergingResetsOnlyTheQuality)
{
    const auto record = PlaylistOptionsBuilder::build(Value::record({{"quality", "hd"}, {"siteID", "news"}}));
    // Merging an empty record is not without effect: with no quality given, the quality goes back
    // to 50 and the floor to NaN, while siteID stays.
    PlaylistOptionsBuilder::merge(record, Value::record());

    EXPECT_EQ(record->startingQuality, 50);
    EXPECT_THAT(record->bitrateFloor, IsNan());
    EXPECT_EQ(record->siteID, "news");
}

TEST(PlaylistOptionsBuilder, AdjustsToTheOptionsAndThePlayersWidth)
{
    const auto record = PlaylistOptionsBuilder::build(Value::record({{"enableWyvelReporting", true}}));
    // All three calls adjust the same record, so what one call changes is still there for the
    // next.
    const auto adjust = [&](FacadeTest::Fields options, double width) {
        PlaylistOptionsBuilder::adjust(*record, Options(Value::record(options)), {.videoWidth = width});
        return record->startingQuality;
    };

    EXPECT_EQ(adjust({{"startTime", 0}}, 831), 50);
    EXPECT_THAT(record->suppressItemKinds, IsEmpty());
    // The width decides the quality from 832 on: 831 leaves it at 50 and 832 raises it to 100.
    EXPECT_EQ(adjust({{"startTime", 12.5}}, 832), 100);
    // A starting quality of 0 counts as given and wins over the width.
    EXPECT_EQ(adjust({{"startTime", 12.5}, {"startingQuality", 0}, {"noTracking", true}}, 832), 0);
    // A start time above 0 suppresses these two kinds. After two such calls each is listed once.
    EXPECT_THAT(record->suppressItemKinds, ElementsAre("ident", "warning"));
    // The option noTracking also turns off the reporting that was switched on when the record was
    // built.
    EXPECT_FALSE(record->enableWyvelReporting || record->enableStatsReporting);
}

TEST(PlaylistRecords, LaysTheHostsOverridesOverThePlaylist)
{
    const auto source = std::make_shared<playback::Playlist>();
    source->holdingImageURL = "own.jpg";
    source->configSettings = Value::record({{"displayMode", "audio"}});
    for (const auto* kind : {"ident", "programme"})
        source->items.emplace_back(std::make_shared<playback::Item>())->kind = kind;

    EXPECT_EQ(PlaylistRecords(source, {}, nullptr).poster["url"], "own.jpg");
    // The constructor writes into the playlist it is given, so this discarded object still leaves
    // its mark on the source.
    PlaylistRecords(source, {.holdingImage = "first.jpg", .guidance = "First"}, nullptr);
    const PlaylistRecords records(source, {.holdingImage = "second.jpg", .guidance = "Second"}, nullptr);

    // The latest image wins and there is still one link, but guidance that is already set is kept.
    // The audio display mode turns the programme into a "radioProgramme".
    EXPECT_EQ(records.poster["url"], "second.jpg");
    EXPECT_THAT(*source->links, SizeIs(1));
    EXPECT_EQ(records.playlist->guidanceWarning(), "First");
    EXPECT_EQ(records.playlist->items[1]->kind, "radioProgramme");
}

struct Times : PlayerTest {
    /// 10:00 UTC on the day on which the clock starts.
    static constexpr double TEN_O_CLOCK = support::VirtualTime::START_EPOCH_MS / 1000 - 7200;

    void report(double time, double duration, bool live = false)
    {
        const auto data = std::make_shared<playback::MediaData>();
        data->currentTime = time;
        data->currentDuration = duration;
        // The time code counts seconds of the day, and 36,000 is 10:00. Media time 100 therefore
        // falls exactly on ten o'clock, and 160 on one minute past.
        data->currentTimeCodeInSeconds = 36'000 + time - 100;
        data->isLive = live;
        helper->setMediaData(data);
    }

    void describe(FacadeTest::Fields info) { helper->setMediaInfo(std::make_shared<MediaInfo>(Value::record(info))); }
    void setWebcast(FacadeTest::Fields times)
    {
        helper->setWebcastData(std::make_shared<WebcastData>(Value::record(times)));
    }

    /// The current time, the seek window and the stream's window, counted from an origin.
    std::vector<double> times(double origin = 0) const
    {
        const auto& data = *helper->timeData();
        // Taking the origin off keeps epoch results small enough to read. NaN stays NaN in the
        // subtraction, so unknown times can still be matched.
        return {data.currentTime - origin, data.earliestSeek - origin, data.latestSeek - origin,
            data.streamStart - origin, data.streamEnd - origin};
    }

    const std::shared_ptr<TimeHelper> helper = runtime::make<TimeHelper>(
        runtime::make<Announcer>(context), runtime::Callback<>(trace.owner(), [this] { trace.add("webcast end"); }));
};

TEST_F(Times, OnDemandTheyAreMediaTimesPlusTheAdjustment)
{
    report(120, 0);
    // Without any duration the end of the stream is unknown, and so is the whole seek window.
    EXPECT_THAT(times(), ElementsAre(120, IsNan(), IsNan(), 0, IsNan()));

    describe({{"duration", 600}});
    helper->setAdjustment(5);
    report(120, 598);
    // The stream's own 598 seconds win over the 600 of the media info. The adjustment of 5 moves
    // every time: 120 to 125, 0 to 5 and 598 to 603.
    EXPECT_THAT(times(), ElementsAre(125, 5, 603, 5, 603));
}

TEST_F(Times, LiveTheyAreEpochTimesFromTheStreamOrTheDevice)
{
    describe({{"isLive", true}, {"simulcast", true}});
    report(100, 7200, true);
    // Position 100 is ten o'clock, so the stream began 100 seconds earlier and ends 7200 seconds
    // after that, at 7100.
    EXPECT_THAT(times(TEN_O_CLOCK), ElementsAre(0, -100, 7100, -100, 7100));

    helper->setUseSystemClock(true);
    report(100, 7200, true);
    // Now the end of the stream is tied to the device's clock, 22 seconds behind it. The position
    // lies 7100 seconds before that end, which gives -7122.
    EXPECT_THAT(times(runtime::epochMs() / 1000), ElementsAre(-7122, -7222, -22, -7222, -22));
}

TEST_F(Times, AWebcastsTimesBoundItsWindowAndEndItNoSoonerThanDue)
{
    describe({{"isLive", true}});
    report(100, 200, true);
    // A live stream that is no simulcast cannot be rewound without webcast data: its seek window
    // starts at the current time.
    EXPECT_THAT(times(TEN_O_CLOCK), ElementsAre(0, 0, 100, -100, 100));

    setWebcast({{"accurateStartTime", TEN_O_CLOCK - 500}, {"scheduledEndTime", TEN_O_CLOCK + 900}});
    // The webcast began 500 seconds ago, but the stream reaches back only 100, so the window
    // starts at -100. The scheduled end moves the stream's end, not the latest seek.
    EXPECT_THAT(times(TEN_O_CLOCK), ElementsAre(0, -100, 100, -100, 900));
    setWebcast({{"accurateStartTime", TEN_O_CLOCK - 50}, {"accurateEndTime", TEN_O_CLOCK + 60}});
    // A start inside the stream does move the window, to -50.
    EXPECT_THAT(times(TEN_O_CLOCK), ElementsAre(0, -50, 100, -100, 60));
    EXPECT_THAT(trace.take(), IsEmpty());

    // The position is now exactly at the accurate end, 60 seconds past ten, and that is enough to
    // end the webcast.
    report(160, 200, true);
    EXPECT_THAT(trace.take(), ElementsAre("webcast end"));
}

TEST(SeekHelper, ClampsToTheWindowAndTurnsIntoStreamTime)
{
    // The fractions in the live rows are quarters and eighths, which a double holds exactly even
    // on top of so large a number. That lets the results be compared for equality.
    constexpr double LIVE = 1'400'000'000;
    const struct {
        double windowStart, current, request, time;
        bool seek;
    } cases[]{
        {0, 120, 700, 600, true},
        {0, 120, 120, 120, false},
        {0, 120, NaN, NaN, true},
        {LIVE, 30.25, 30.375, 30.375, false},
        {LIVE, 30.25, -10, 0, true},
    };
    // Times lie in a window of 600 seconds, so 700 becomes 600 and -10 becomes 0. A request for
    // the current time, or one an eighth of a second from it, needs no seek. NaN passes through as
    // a seek, hence the matcher that treats NaN as equal to itself.
    for (const auto& [windowStart, current, request, time, seek] : cases) {
        TimeData data;
        data.earliestSeek = data.streamStart = windowStart;
        data.latestSeek = windowStart + 600;
        data.currentTime = windowStart + current;
        const SeekHelper target(windowStart + request, data, "PLAYING");
        EXPECT_THAT(target.time(), NanSensitiveDoubleEq(time)) << request;
        EXPECT_EQ(target.seek(), seek) << request;
    }
}

} // namespace
} // namespace player
