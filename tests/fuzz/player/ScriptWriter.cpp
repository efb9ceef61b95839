/*
 * Makes up a random script for the player from a seed. Steps are picked from JSON tables of
 * plausible calls, options, events and mishaps, and parts of them are then swapped for odd values.
 * Each script opens with a launch and a load, and goes on with a weighted mix of waits, host
 * calls, reactions, input and stream trouble. One generator supplies all the chance, so the order
 * of the draws is part of the result. The steps have the form that ScriptRunner takes, a verb
 * followed by at most two arguments.
 */
#include "fuzz/player/ScriptWriter.h"

#include "runtime/data/Json.h"

#include <algorithm>
#include <functional>
#include <random>

namespace fuzz {

using namespace runtime;

namespace {

// Counts the five opening steps too, so 35 are left to chance.
constexpr int STEPS = 40;

/// The tables are JSON lists to pick from.
constexpr std::string_view ODD_VALUES = R"([null, true, false, 0, 1, -1, 0.5, 2, 59.9, 60, 1434369600, 4294967296,
    1e18, 1e308, -1e308, 1e-320, "", "0", "true", "NaN", "Infinity", "-Infinity", "text", "<b>&\u0000\n😀",
    "http://www.ordwyn.localhost/missing", [], {}, [null], [[1], "a"], [{}], {"url": {}}])";

constexpr std::string_view PARAMETERS = R"([{"isTouchScreen": true, "forceFullScreen": true, "waitOnPluginLoad": true,
    "lang": "cy", "hasGuidancePIN": true, "isGuidanceLocked": true, "forceGuidance": true,
    "enableDaxReporting": true}, {"hasGuidancePIN": true}, {}, {}])";

// Entries that are repeated weigh the choice, here and in the other tables. Null is three of five,
// so most launches happen outside a page.
constexpr std::string_view PAGES = R"([null, null, null, "http://www.ordwyn.localhost/", "http://elsewhere/"])";

constexpr std::string_view OPTIONS = R"([{"autoPlay": true}, {"autoPlay": true}, {},
    {"autoPlay": true, "startTime": 30, "loop": true, "timeAdjustment": 5, "unreliableTimecodes": true},
    {"autoPlay": true, "quality": "high", "startingQuality": 60, "bitrateCeiling": 500, "bitrateFloor": 100,
        "suppressItemKind": ["ident"], "statsObject": {"parentPID": "a"}, "promptGuidanceWhenAutoplay": true}])";

// Each is the name of a call with at most one argument. `hostAct` puts the verb "call" in front
// and relies on there being no third element.
constexpr std::string_view CALLS = R"([["play"], ["play"], ["play"], ["pause"], ["pause"], ["stop"],
    ["currentTime", 1], ["currentTime", 30], ["currentTime", 59], ["currentTime", 1434369500], ["pauseAt", [1, 31]],
    ["volume", 0.5], ["muted", true], ["muted", false], ["showError", "text"], ["vantorData", {}], ["setUIinfo", {}],
    ["verified", true], ["verified", false], ["guidanceClosed", true], ["castItem", {"kind": "programme"}],
    ["updateGuidance", {"hasGuidancePIN": true, "guidancePINPassed": false, "isGuidanceLocked": true}],
    ["loadPlugin", "http://static.ordwyn.localhost/plugins/a.so"],
    ["unloadPlugin", "http://static.ordwyn.localhost/plugins/a.so"],
    ["setPoster", {"url": "http://www.ordwyn.localhost/a.jpg", "effect": {"type": "zoom", "time": 1, "scale": 2}}],
    ["webcastData", {"scheduledStartTime": 1434369000, "scheduledEndTime": 1434370000,
        "accurateStartTime": 1434369100, "accurateEndTime": 1434369700}],
    ["ccInfo", {"available": true}], ["ccInfo", {"available": true, "casting": false, "state": "FINISHED"}],
    ["ccInfo", {"available": true, "casting": true, "state": "PLAYING", "currentTime": 5, "floatVolume": 1}],
    ["setPlaylistOptions", {"playlistUrl": "http://www.ordwyn.localhost/playlists/1.xml", "autoPlay": true}],
    ["setPlaylistObject", {"options": {"autoPlay": true, "startTime": 1}, "playlist": {"title": "Title", "items": [
        {"kind": "programme", "duration": 60, "live": false, "href": "http://first.cdn.localhost/p01-400.mp4"}]}}],
    ["setUIOptions", {"colour": 255, "touchMode": true, "displayCover": true, "chromecast": {"enabled": true}}],
    ["setUIOptions", {"controls": {"always": true, "popout": true, "timeout": 500, "sizeAdjust": 2,
        "activeStartsAt": 0.5, "availableOnMediaEnded": true, "spaceControlsPlayback": true}}],
    ["setUIOptions", {"controls": {"enabled": true, "mode": "seekbar", "saffrelPlay": true, "volumeSlider": false}}],
    ["setUIOptions", {"subtitles": {"enabled": true, "defaultOn": true, "position": 1, "yOffset": 9, "contrast": 1}}],
    ["setUIOptions", {"miniMode": {"enabled": true, "backgroundColour": 0}, "cta": {"saffrel": true}}],
    ["setUIOptions", {"buffer": {"width": 40, "thickness": 4, "topPercent": 20}, "locale": {"lang": "cy"}}],
    ["setUIOptions", {"guidance": {"pinRequired": true, "useFlashGuidance": true}, "touchScroll": {"enabled": true}}],
    ["setUIOptions", {"markers": {"enabled": true, "hideBelowWidth": 1, "reportProgress": true, "spoilerMode": true,
        "suppressMarkerKinds": ["a"]}, "poster": {"effects": true, "availableWhenPaused": true}}],
    ["setData", {"name": "Vantor.markers", "data": [{"id": "a", "type": "chapter", "start": 1, "end": 31, "text": "A"},
        {"id": "b", "type": "key", "start": 30, "text": "B", "description": "b", "colour": 255}]}],
    ["setData", {"name": "Vantor.subtitlesHref", "data": {"url": "http://www.ordwyn.localhost/subtitles.xml"}}]])";

// Whole steps, verb included, unlike the entries of CALLS. They are used as they are, without odd
// values.
constexpr std::string_view UPHEAVALS = R"([["unload"], ["call", "destroy"], ["call", "stop"], ["call", "stop"],
    ["call", "play"], ["call", "play"], ["call", "pause"], ["call", "currentTime", 60], ["call", "showError", "text"],
    ["call", "setPlaylistObject", {"playlist": {}}], ["call", "setUIOptions", {"controls": {"enabled": false}}]])";

constexpr std::string_view DATA_KEYS = R"(["Vantor.autoPlay", "Vantor.externalProperties", "Vantor.uiOptions",
    "Vantor.poster", "UI.displayInfo", "Vantor.uiinfo", "UI.active", "MediaPlayer.playerState", "MediaPlayer.playlist",
    "MediaPlayer.playlistOptions", "MediaPlayer.playlistItemInfo", "MediaPlayer.streamMetaData",
    "MediaPlayer.mediaData", "MediaPlayer.mediaInfo", "MediaPlayer.timeData", "MediaPlayer.currentTime",
    "MediaPlayer.playerError", "Vantor.Error", "MediaPlayer.statsData", "Vantor.WebcastData", "Vantor.markers",
    "Vantor.PauseTimes", "MediaPlayer.chromecastInfo", "loading_plugins", "Vantor.airPluginData",
    "Vantor.subtitlesHref", "Vantor.subtitlesYOffset"])";

// Must match the type of an event exactly, or the reaction stored under the name never runs.
constexpr std::string_view EVENTS = R"(["initialised", "abort", "playlistLoading", "playlistLoaded", "mediaItemChanged",
    "playing", "loadedmetadata", "canplay", "waiting", "pause", "seeking", "seeked", "ended", "playlistEnded",
    "timeupdate", "volumechange", "error", "info", "uiinfo", "uiactive", "userPlay", "markerStart", "verify", "setPIN",
    "guidanceshow", "ccRequest", "ccInterrupt", "focusOnFlash", "screenReaderAlert", "pluginLoadFailed"])";

// Written without the prefix that `streamAct` adds: "Play.Start" is sent as
// "NetStream.Play.Start".
constexpr std::string_view STREAM_CODES = R"(["Play.Start", "Play.Stop", "Play.Failed", "Play.StreamNotFound",
    "Play.InsufficientBW", "Play.Transition", "Play.UnpublishNotify", "Buffer.Full", "Buffer.Empty", "Buffer.Flush",
    "Pause.Notify", "Unpause.Notify", "Seek.Notify", "Seek.Complete", "Seek.Failed", "Seek.InvalidTime"])";

constexpr std::string_view MISHAPS = R"([["stall", true], ["stall", false], ["drop"], ["outage", true],
    ["outage", false], ["connectionStatus", "NetConnection.Connect.Closed"],
    ["connectionStatus", "NetConnection.Connect.Success"], ["connectionStatus", "NetConnection.Connect.Rejected"]])";

// The name of a message and its one argument. Only the argument is ever spoiled, so the name stays
// one of these.
constexpr std::string_view MESSAGES =
    R"([["onMetaData", {"width": 640, "height": 360, "duration": 60, "framerate": 25}],
    ["onPlayStatus", {"code": "NetStream.Play.Complete"}], ["onPlayStatus", {"code": "NetStream.Play.TransitionComplete"}],
    ["onFI", {"tc": "12:00:00:00", "sd": "15-06-2015", "st": "12:00:00.000"}]])";

constexpr std::string_view KEYS =
    "[8, 9, 9, 9, 13, 13, 27, 32, 32, 33, 34, 35, 36, 37, 38, 39, 40, 46, 49, 49, 187, 189]";
constexpr std::string_view SIDES = "[1, 50, 200, 360, 640, 900]";
constexpr std::string_view WAITS_MS = "[0, 10, 50, 50, 200, 200, 500, 1000, 2500]";

class ScriptWriter {
public:
    explicit ScriptWriter(std::uint32_t seed)
        : _random(seed)
    {
    }

    List script()
    {
        // The reaction is stored before the load, so it can strike while the first playlist is
        // loading. A braced list is evaluated from left to right, which keeps the draws in a fixed
        // order. As arguments of an ordinary call they could come in another order with another
        // compiler.
        List steps{launch(), wait(), reaction(), load(), Value::list({"wait", below(1000)})};
        while (steps.size() < STEPS)
            steps.push_back(step());
        return steps;
    }

private:
    using Writer = Value (ScriptWriter::*)();

    // The limit must not be zero. The results run from 0 to one less than the limit: `below(6)`
    // gives 0 to 5. A plain remainder of `mt19937` gives the same numbers with each standard
    // library, which the standard distributions do not promise.
    unsigned below(std::size_t limit) { return _random() % limit; }
    bool oneIn(unsigned count) { return below(count) == 0; }

    // Parses the table anew each time, so the caller owns the result and may overwrite parts of it
    // without changing later picks.
    Value pick(std::string_view table)
    {
        const auto choices = parseJson(table).value().asList();
        return choices->at(below(choices->size()));
    }

    /// With some of its parts, or all of it, replaced by odd values.
    Value spoiled(const Value& value)
    {
        // A record is replaced less often, since all its fields go with it. A list or a plain
        // value goes one time in four. What survives is searched further down, so a field two
        // records deep can be lost at each level.
        if (oneIn(value.isRecord() ? 12 : 4))
            return pick(ODD_VALUES);
        if (const auto list = value.asList())
            std::ranges::transform(*list, list->begin(), std::bind_front(&ScriptWriter::spoiled, this));
        return withSpoiledFields(value);
    }

    // Keeps the record itself and spoils only what is in it. Launch parameters and load options
    // need this, because the runner reads or sets fields on them.
    Value withSpoiledFields(const Value& value)
    {
        for (const auto& key : value.keys())
            value.set(key, spoiled(value[key]));
        return value;
    }

    Value step()
    {
        // The shares must add up to 100, or the loop below could run past the end. A draw of 60
        // loses 25 for `wait` and 25 for `hostAct`, and the 10 left falls within the 15 of
        // `reaction`.
        static constexpr std::pair<Writer, unsigned> SHARES[]{{&ScriptWriter::wait, 25}, {&ScriptWriter::hostAct, 25},
            {&ScriptWriter::reaction, 15}, {&ScriptWriter::input, 25}, {&ScriptWriter::streamAct, 10}};
        auto percent = below(100);
        auto share = std::begin(SHARES);
        for (; percent >= share->second; ++share)
            percent -= share->second;
        return (this->*share->first)();
    }

    Value launch() { return Value::list({"launch", withSpoiledFields(pick(PARAMETERS)), pick(PAGES)}); }
    Value wait() { return Value::list({"wait", oneIn(60) ? 12'000 : pick(WAITS_MS)}); }

    Value reaction()
    {
        // Waits for a named event or for one of the next six by number. The inner step is never
        // another "inside", as neither `upheaval` nor `hostAct` writes one, so reactions do not
        // nest.
        return Value::list({"inside", oneIn(2) ? pick(EVENTS) : 1 + below(6), oneIn(2) ? upheaval() : hostAct()});
    }

    /// What pulls the ground from under the code that sent an event.
    Value upheaval() { return oneIn(3) ? load() : pick(UPHEAVALS); }

    Value load()
    {
        List items;
        // There is at least one item, and each is followed by another one time in three, which
        // makes one and a half on average.
        do {
            // Only deliveries 0 and 1 can be live. The items are not spoiled, so the number stays
            // between 0 and 3 for the cast in the runner. Odd values go into the options alone.
            const auto delivery = below(4);
            items.push_back(Value::record({{"kind", pick(R"([null, null, null, "ident", "radioProgramme"])")},
                {"delivery", delivery}, {"live", delivery < 2 && oneIn(3)}, {"short", oneIn(3)}, {"captions", oneIn(2)},
                {"guidance", oneIn(5)}}));
        } while (oneIn(3));
        return Value::list({"load", items, withSpoiledFields(pick(OPTIONS))});
    }

    Value hostAct()
    {
        if (oneIn(10))
            return upheaval();
        // Pairs a known key with an odd value, so the store's bindings meet types they do not
        // expect.
        if (oneIn(8))
            return Value::list(
                {"call", "setData", Value::record({{"name", pick(DATA_KEYS)}, {"data", pick(ODD_VALUES)}})});
        const auto call = pick(CALLS).asList();
        // A call without an argument gets a default Value as its second element, so `back` is the
        // argument and not the name. For ["play"], that empty argument may still be spoiled into
        // an odd value.
        call->resize(2);
        return Value::list({"call", call->front(), oneIn(2) ? call->back() : spoiled(call->back())});
    }

    Value input()
    {
        // Each test sees only what the ones before let through. About 8% of the steps resize or
        // point away, 31% are keys, 20% are single pointer steps and 41% are clicks.
        if (oneIn(12))
            return oneIn(3) ? Value::list({"pointAway"}) : Value::list({"resize", pick(SIDES), pick(SIDES)});
        if (oneIn(3))
            return Value::list({"key", pick(KEYS), oneIn(5)});
        // Half of the heights fall between 291 and 380 and the rest anywhere from 1 to 380, so the
        // lower part of the stage is hit more often. A press may come without its release, and the
        // reverse.
        if (oneIn(3))
            return Value::list({pick(R"(["move", "press", "release"])"), below(700), 380 - below(oneIn(2) ? 90 : 380)});
        // The number may exceed the count of nodes, since the runner takes the remainder. One
        // click in six leaves the button down.
        return Value::list({"click", below(100), oneIn(6)});
    }

    Value streamAct()
    {
        // Half of the steps are status codes, and the other half is shared equally by mishaps and
        // messages.
        if (oneIn(2))
            return Value::list({"streamStatus", "NetStream." + pick(STREAM_CODES).toText()});
        if (oneIn(2))
            return pick(MISHAPS);
        const auto message = pick(MESSAGES).asList();
        return Value::list({"message", message->front(), spoiled(message->back())});
    }

    std::mt19937 _random;
};

} // namespace

// The same seed gives the same script, so the seed is enough to repeat one as long as the tables
// and the draws stay the same.
List writeScript(std::uint32_t seed)
{
    return ScriptWriter(seed).script();
}

} // namespace fuzz
