/*
 * Checks how records turn the loosely typed data of a host into fields, and what a second parse
 * keeps or resets. Most tests list JSON payloads with the fields expected afterwards, and
 * expectCases parses the payloads into one record and compares the fields as text. The others
 * build records directly, because they need the launch date or objects shared with the playback
 * library.
 */
#include "player/context/Utils.h"
#include "player/fixtures/PlayerTest.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/ExternalProperties.h"
#include "player/records/Marker.h"
#include "player/records/MediaInfo.h"
#include "player/records/Options.h"
#include "player/records/Playlist.h"
#include "player/records/PosterEffectData.h"
#include "player/records/StatsData.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"
#include "runtime/base/Text.h"
#include "runtime/data/Json.h"

using namespace player;
using runtime::Value;

namespace {

/// Payloads that are parsed one after the other into a new record, and what its fields then read.
struct Case {
    std::vector<const char*> payloads;
    // A dotted path with the expected value as text, such as "buffer.enabled" and "false".
    std::vector<std::pair<const char*, const char*>> fields;
};

struct Records : PlayerTest {
    template <class Record>
    static void expectCases(std::initializer_list<Case> cases)
    {
        // Each case gets a new record, so nothing carries over from one case to the next. A case
        // needs at least one payload, because the failure message names the last.
        for (const auto& [payloads, fields] : cases) {
            const auto record = std::make_shared<Record>();
            for (const auto* payload : payloads)
                record->parse(runtime::parseJson(payload).value());
            for (const auto& [path, expected] : fields) {
                // The walk starts at the record and goes one key deeper at a time: "controls.mode"
                // reads controls first and then its mode.
                Value value = record;
                for (const auto& key : runtime::split(path, "."))
                    value = value[key];
                // Comparing as text keeps null, NaN, false and 0 apart and needs no type for each
                // field.
                EXPECT_EQ(value.toText(), expected) << path << " after " << payloads.back();
            }
        }
    }
};

TEST_F(Records, HostDataKeepsWhatAPayloadLacks)
{
    // A key that a later payload lacks keeps its value, but an explicit null replaces it. The last
    // payload is a bare number and changes nothing.
    expectCases<ExternalProperties>({
        {{R"({"hasGuidancePIN": "TRUE", "forceGuidance": "x"})", R"({"guidanceSkipped": 1, "forceGuidance": null})",
             "7"},
            {{"hasGuidancePIN", "true"}, {"guidancePassed", "true"}, {"forceGuidance", "null"}, {"lang", "en"}}},
    });
    // Numbers are read from the front of the text, so "12.5s" gives 12.5, and "0x10" is read as
    // hexadecimal. The quality is cut to a whole number: "60.9" gives 60. Empty text isn't the
    // same as null: it gives false or NaN.
    expectCases<Options>({
        {{R"({"autoPlay": null, "startTime": "12.5s", "startingQuality": "0x10"})"},
            {{"autoPlay", "null"}, {"startTime", "12.5"}, {"startingQuality", "16"}, {"noTracking", "null"}}},
        {{R"({"autoPlay": "", "startTime": "", "startingQuality": "60.9"})"},
            {{"autoPlay", "false"}, {"startTime", "NaN"}, {"startingQuality", "60"}}},
    });
    // Refusing tracking turns reporting off, and an empty payload doesn't turn it on again, but a
    // later explicit request does. An empty application name falls back to a fixed one, and the
    // custom address wins over the base address.
    expectCases<StatsData>({
        {{R"({"noTracking": "true", "appName": "a"})", "{}"}, {{"daxReportingEnabled", "false"}, {"appName", "a"}}},
        {{R"({"noTracking": "true", "appName": "a"})", R"({"enableDaxReporting": "true", "appName": ""})"},
            {{"daxReportingEnabled", "true"}, {"appName", "Pellmora"}}},
        {{R"({"customDAXURL": "custom", "daxBaseURL": "base"})"}, {{"daxBaseURL", "custom"}}},
    });
}

TEST_F(Records, TodayIsTheLaunchedDateAndAnUnreadableOneChangesNothing)
{
    // Zones on both sides of UTC must give the same midnight, which shows that the date isn't
    // taken as local time.
    for (const auto zone : {-8h, 0h, 1h}) {
        clock.setZoneOffset(zone);
        ExternalProperties properties(Value::record({{"today", "Sat Mar 7 2015"}}));
        // The record is already built from a readable date, so the unreadable one has something to
        // spoil.
        properties.parse(Value::record({{"today", "soon"}}));
        EXPECT_EQ(Utils::today(), runtime::fromUtc({2015, 3, 7}));
    }
    // The date set in the loop outlives its record and is used here. 3600 seconds after its
    // midnight is one o'clock; the division turns milliseconds into seconds.
    EXPECT_EQ(WebcastData(Value::record({{"accurateStartTime", "3600"}})).accurateStartTime,
        runtime::fromUtc({2015, 3, 7, 1}) / 1000);
}

TEST_F(Records, PlaybackRecordsReadTheirOwnKeys)
{
    // This record reads "live" and ignores "isLive", while MediaInfo below reads "isLive". A null
    // duration is 0 here and NaN there.
    expectCases<PlaylistItemInfo>({
        {{R"({"isLive": false, "live": "true", "duration": null})"}, {{"isLive", "true"}, {"duration", "0"}}},
    });
    // A live item can't be paused even if the payload says so, until rewinding is allowed. In the
    // last case the second payload adds that and the earlier canPause takes effect.
    expectCases<MediaInfo>({
        {{R"({"kind": "warning", "captionsUrl": "", "duration": null})"},
            {{"audio", "true"}, {"subtitled", "false"}, {"duration", "NaN"}, {"canPause", "true"},
                {"type", "on.demand"}}},
        {{R"({"isLive": true, "canPause": true})"}, {{"canPause", "false"}, {"type", "webcast"}}},
        {{R"({"isLive": true, "canPause": true})", R"({"isLiveRewind": 1, "simulcast": 1, "captionsUrl": "u"})"},
            {{"canPause", "true"}, {"type", "simulcast"}, {"subtitled", "true"}}},
    });
    // When both are given, currentDuration wins over duration.
    expectCases<TimeData>({{{R"({"currentDuration": 60, "duration": 1})"}, {{"duration", "60"}}}});
    expectCases<Marker>({
        {{R"({"start": "", "end": "5", "colour": "#000010"})"},
            {{"start", "NaN"}, {"end", "5"}, {"colour", "16"}, {"available", "true"}}},
    });
    expectCases<ChromecastInfo>({
        {{R"({"state": "IDLE", "currentTime": 3})"}, {{"lastStateUpdate", "IDLE"}, {"lastCurrentTimeUpdate", "3"}}},
    });
    expectCases<PosterEffectData>({{{R"({"type": "zoom"})"}, {{"type", "zoom"}, {"scale", "1.5"}}}});
}

TEST_F(Records, APlaylistSharesTheLibrarysItems)
{
    const auto source = std::make_shared<playback::Playlist>();
    source->embedRights = "allowed";
    // A playlist without items has no first item, and asking for it gives null.
    EXPECT_EQ(Playlist(source).firstItem(), nullptr);
    for (const auto* kind : {"ident", "radioProgramme"})
        source->items.emplace_back(std::make_shared<playback::Item>())->kind = kind;

    Playlist playlist(source);
    EXPECT_FALSE(playlist.hasGuidance());
    // The guidance is added to the library's item after the playlist was built. That the playlist
    // finds it shows that both hold the same item and not a copy.
    source->items[1]->guidance = std::make_shared<playback::Guidance>();
    source->items[1]->guidance->warning = "Strong language";

    EXPECT_TRUE(playlist.embedRight());
    // The ident comes first but isn't a programme, so the second item is the answer.
    EXPECT_EQ(playlist.firstProgrammeItem(), source->items[1]);
    EXPECT_EQ(playlist.get("guidanceWarning"), "Strong language");

    // A parse starts the playlist afresh: the embed right is gone, and the 1 in the list is no
    // item and is left out.
    playlist.parse(Value::record({{"items", Value::list({1})}}));
    EXPECT_FALSE(playlist.embedRight());
    EXPECT_TRUE(playlist.items.empty());
}

TEST_F(Records, LookOptionsApplyTheirRulesAtEveryParse)
{
    // Mini mode turns the buffer display off and keeps the controls on, unless the payload itself
    // says otherwise. The switches are worked out anew at each parse, so an empty payload puts
    // buffer.enabled back to true and controls.always to false, while plain values such as
    // topPercent stay. Values out of range are replaced: a timeout of -5 becomes 2000, a size of 0
    // becomes 1 and an infinite one 100. A null section keeps its defaults, but a null
    // poster.enabled reads as false.
    expectCases<UIOptions>({
        {{R"({"miniMode": {"enabled": true}})"}, {{"buffer.enabled", "false"}, {"controls.always", "true"}}},
        {{R"({"miniMode": {"enabled": true}, "allowAudioControlsToHide": true, "buffer": {"enabled": true}})"},
            {{"buffer.enabled", "true"}, {"controls.always", "false"}}},
        {{R"({"buffer": {"enabled": false, "top": "25", "width": 9}, "controls": {"always": true}})", "{}"},
            {{"buffer.enabled", "true"}, {"buffer.topPercent", "25"}, {"buffer.height", "9"},
                {"controls.always", "false"}}},
        {{R"({"controls": {"mode": "SEEKBAR", "timeout": "-5", "sizeAdjust": "1.5", "popoutGraphic": "u"}})"},
            {{"controls.mode", "seekbar"}, {"controls.timeout", "2000"}, {"controls.sizeAdjust", "1.5"},
                {"controls.popoutGraphicSrc", "u"}}},
        {{R"({"controls": {"sizeAdjust": "Infinity"}})"}, {{"controls.sizeAdjust", "100"}}},
        {{R"({"controls": {"mode": 3, "sizeAdjust": 0}, "markers": {"suppressMarkerKinds": "chapter"}})"},
            {{"controls.mode", "default"}, {"controls.sizeAdjust", "1"}, {"markers.suppressMarkerKinds", "null"}}},
        {{R"({"cta": null, "poster": {"enabled": null}, "colour": 1})", R"({"colour": "#02"})"},
            {{"cta.enabled", "true"}, {"poster.enabled", "false"}, {"embedded.enabled", "false"},
                {"alternateColour", "2"}}},
    });
}

} // namespace
