/*
 * Checks how a launch address becomes parameters and how these are fitted to the device. The
 * parser reads the pairs over a set of defaults and derives further values; the mediator keeps the
 * result across launches and rewrites media set, mediation address, quality and bitrates from the
 * configuration. The derived values also depend on the clock and on the device's answers, so a
 * test sets those before it parses or fits.
 */
#include "shell/config/ConfigurationFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/fixtures/Device.h"
#include "shell/launch/LaunchParametersParser.h"
#include "shell/utils/DeviceType.h"
#include "shell/utils/StringUtils.h"

namespace shell {
namespace {

using runtime::make;
using runtime::Value;

using Launch = Device;

LaunchParameters parse(const std::string& pairs)
{
    return LaunchParametersParser::getParameters("app://play/?" + pairs);
}

TEST_F(Launch, ReadsPairsOverTheDefaultsAndDerivesTheRest)
{
    // A pair splits at its first "=", so "a=b=c" gives "b=c". A plus sign becomes a space in a
    // value but stays in a key, and the last of two equal keys wins. The broken escape "%E0%A4"
    // costs the good pair before it too, so quality is back at "medium". A playbackPosition of
    // 90000 milliseconds gives a startTime of 90 in place of 5, while the unreadable "soon" leaves
    // the text "5".
    const struct {
        std::string pairs;
        std::string key;
        Value expected;
    } cases[] = {
        {"a=b=c", "a", "b=c"},
        {"a+b=c+d%2B", "a+b", "c d+"},
        {"a&&b=1", "a", ""},
        {"a=1&a=2", "a", "2"},
        {"a=1/?b=2", "b", {}},
        {"quality=high", "quality", "high"},
        {"quality=high&a=%E0%A4", "quality", "medium"},
        {"play%6Cisturl=p", "playlistUrl", "p"},
        {"PlaylistUrl=p", "playlistUrl", {}},
        {"pagereferer=x", "embedPageURL", "ordwynmediaplayer1.0.0"},
        {"startTime=5&playbackPosition=90000", "startTime", 90},
        {"startTime=5&playbackPosition=soon", "startTime", "5"},
        {"", "today", "Mon Jun 15 2015"},
        {"", "deviceType", "slate one"},
        {"mediaset=../a?b", "mediationUrl",
            "http://select.ordwyn.localhost/pickwell/5/select/version/2.0/mediaset/..%2Fa%3Fb/vpid/{id}{filter}"},
        {"mediator=http://a.ordwyn.localhost/{id}", "mediationUrl", "http://a.ordwyn.localhost/{id}"},
        {"mediatorHost=a.ordwyn.localhost:81", "mediatorHost", "a.ordwyn.localhost:81"},
        {"mediatorHost=a.ordwyn.localhost:x@evil", "mediatorHost", {}},
    };
    for (const auto& [pairs, key, expected] : cases)
        EXPECT_EQ(parse(pairs).getValue(key), expected) << pairs;

    // The pairs begin after "/?"; a "?" without the slash starts none.
    EXPECT_FALSE(LaunchParametersParser::getParameters("app://play?a=1").hasValue("a"));
    EXPECT_EQ(
        describe(parse("parentPID=p").getValue("statsObject")), R"({parentPID: "p", parentPIDType: "", deviceId: ""})");
    EXPECT_EQ(describe(parse(R"(statsObject={"a":1})").getValue("statsObject")), "{a: 1}");
    EXPECT_EQ(describe(parse("statsObject={").getValue("statsObject")), "{}");
}

TEST_F(Launch, TheTextFalseHoldsAValueAndReadsAsFalse)
{
    // "false" is a value that reads as false, an empty text counts as no value and yields the
    // default, and "TRUE" does not read as true because case matters.
    const auto store = parse("a=false&b=&c=TRUE");
    EXPECT_TRUE(store.hasValue("a"));
    EXPECT_FALSE(store.getValueAsBoolean("a") || store.getValueAsBoolean("c"));
    EXPECT_EQ(store.getValueOrDefault("b", 7), Value(7));
    EXPECT_TRUE(store.isEqual(store));
    EXPECT_FALSE(store.isEqual(parse("a=true&b=&c=TRUE")));
}

TEST_F(Launch, SummerTimeLiesBetweenTheLastSundaysOfMarchAndOctober)
{
    const std::pair<runtime::CivilTime, bool> cases[] = {{{2015, 3, 29, 1, 0, 0}, false},
        {{2015, 3, 29, 1, 0, 1}, true}, {{2026, 10, 25, 0, 59, 59}, true}, {{2026, 10, 25, 1, 0, 0}, false}};
    for (const auto& [time, isSummer] : cases) {
        // The flag is worked out while parsing, so the clock must be set first. Both changes fall
        // at 01:00 UTC, and neither moment itself is summer: in March the flag turns true one
        // second later.
        clock.setEpochMs(fromUtc(time));
        EXPECT_EQ(parse("").getValue("isBSTime"), Value(isSummer)) << time.month << ' ' << time.second;
    }
}

TEST_F(Launch, BuildsTheLookOptions)
{
    EXPECT_EQ(describe(parse("uxHc=%23112233&uxAc=1&product=saffrel&enableLiveRewind=true&lang=cy").uiOptions()),
        R"({colour: "#112233", foreColour: 16777215, alternateColour: "1", alternateForeColour: undefined, )"
        R"(controls: {volumeSlider: false, enableLiveRewind: true, timeout: 5000, saffrelPlay: true}, )"
        R"(fullscreen: {enabled: false, dblclick: false}, touchMode: true, )"
        R"(guidance: {pinRequired: false, enabled: false}, embed: {enabled: false}, locale: {lang: "cy"}})");
    EXPECT_FALSE(parse("langPath=p").uiOptions().has("locale"));
}

TEST_F(Launch, TrustsOnlyHostsBelowTheMakersDomains)
{
    for (const auto url :
        {"HTTPS://A.Ordwyn.LOCALHOST", "http://a.b.ordwyn.localhost:80/x@y", "http://a.ordwyn.localhost?x"})
        EXPECT_TRUE(StringUtils::isValidDomain(url)) << url;
    // A trusted address needs http or https, at least one label before the domain, and digits
    // after a colon. User details, a backslash or "#" in the host are refused, while an "@" in the
    // path is allowed.
    for (const auto url : {"", "a.ordwyn.localhost", "ftp://a.ordwyn.localhost", "http://ordwyn.localhost/",
             "http://a.ordwyn.localhost.evil/", "http://u@a.ordwyn.localhost/", "http://a.ordwyn.localhost:x@evil/",
             "http://evil\\.ordwyn.localhost/", "http://evil#.ordwyn.localhost", "http://a.ordwyn.localhost:/"})
        EXPECT_FALSE(StringUtils::isValidDomain(url)) << url;

    for (const std::string key : {"customDAXURL", "customPexaBaseURL", "samlMediationUrl", "daxBaseURL",
             "customNuvexURL", "comscoreURL", "localePath"}) {
        EXPECT_TRUE(parse(key + "=http://a.ordwyn.localhost/").hasValue(key)) << key;
        // Asks the store itself, not hasValue, since a refused address must leave no key at all,
        // not even an empty one.
        EXPECT_FALSE(parse(key + "=http://evil/").keyValueStore().has(key)) << key;
    }
}

TEST_F(Launch, OnlyANewPlaylistReplacesTheStore)
{
    launchWith("playlistUrl=a&n=first");
    EXPECT_TRUE(launch->isFirstLaunch());

    // Each row is launched on top of the one before. A playlist address that is given but empty
    // replaces the store, while a launch without pairs leaves it alone.
    const std::pair<std::string, bool> later[] = {{"playlistUrl=a", false}, {"", false}, {"playlistUrl=a&pObj=1", true},
        {"pObj=1", false}, {"playlistUrl=", true}};
    for (const auto& [pairs, replaces] : later) {
        const auto before = launch->keyValueStore();
        launchWith(pairs);
        EXPECT_FALSE(launch->isFirstLaunch());
        EXPECT_EQ(launch->hasUpdatedPlaylist(), replaces) << pairs;
        EXPECT_EQ(launch->keyValueStore() != before, replaces) << pairs;
    }
}

TEST_F(Launch, IsFittedToTheDevice)
{
    const auto cookie = make<SettingsCookie>();
    cookie->setConfigFile(R"({
        "mediator": "http://{host}/{mediaset}/{host}",
        "mediaProfiles": {
            "own": {"mediaset_wifi": "own"},
            "main": {"mediaset_wifi": "main", "mediaset_cellular": "thin", "mediator_cellular": "cell/{mediaset}"},
            "base": {"mediaset_wifi": "base"}},
        "supported_devices": [
            {"build_model": ["SLATE ONE"], "profile": {}}, {"build_model": ["Slate One"], "profile": {"hd": "own"}}],
        "profiles": {"default_phone": {"default": "base"}, "default": {"default": "main"}}})");

    const std::string main = "allowMainlineProfiles=true&";
    const std::string caps = "bitrateCeiling=1500&bitrateFloor=800&";
    const std::string saml = "samlMediationUrl=http://a.ordwyn.localhost/{mediaset}/{mediaset}&";
    // On wifi a ceiling of 1500 becomes 1530 and a floor of 800 becomes 770, a margin of 30 each
    // way, and 9000 comes down to 1600. On an unknown connection the text "1500" stays. On 4g the
    // cellular entries win, giving "cell/thin" and low quality although "high" was asked for. Only
    // the first {host} of the template is filled in. The class "hd" picks "own" from the device's
    // profile; "none" is not in it, so the launch's own "a/b" stays.
    const struct {
        std::string pairs;
        std::map<std::string, Value> expected;
        std::string_view screen = DeviceType::PHONE;
        std::string connection = "wifi";
    } cases[] = {
        {main + caps,
            {{"mediationUrl", "http://select.ordwyn.localhost/main/{host}"}, {"bitrateCeiling", 1530},
                {"bitrateFloor", 770}, {"quality", "medium"}}},
        {main + "bitrateCeiling=9000", {{"bitrateCeiling", 1600}, {"bitrateFloor", {}}}, DeviceType::TABLET},
        {caps, {{"mediaSet", "base"}, {"bitrateCeiling", "1500"}}, DeviceType::PHONE, "unknown"},
        {main + "quality=high", {{"mediationUrl", "cell/thin"}, {"quality", "low"}, {"startingQuality", "30"}},
            DeviceType::PHONE, "4g"},
        {saml + "mediasetClass=hd&mediatorHost=m.ordwyn.localhost",
            {{"mediationUrl", "http://m.ordwyn.localhost/own/{host}"}}},
        {"samlMediationUrl=http://a.ordwyn.localhost/{mediaset}&mediasetClass=none&mediaSet=a/b",
            {{"mediaSet", "a/b"}, {"samlMediationUrl", "http://a.ordwyn.localhost/a%2Fb"}}},
    };
    for (const auto& [pairs, expected, screen, connection] : cases) {
        native.answer("getConnectionType", connection);
        const auto configuration = make<ConfigurationFile>(cookie);
        configuration->loadFromCache();
        // A new mediator for each row, as a used one would ignore pairs that bring no new
        // playlist.
        launch = make<LaunchParametersMediator>(device);
        launchWith(pairs);
        // Twice, as for a retry.
        launch->overrideMediaSet(*configuration, screen);
        // The second run must work from the launch's own numbers: starting from 1530 it would
        // reach 1560.
        launch->overrideMediaSet(*configuration, screen);
        for (const auto& [key, value] : expected)
            EXPECT_EQ(launch->getValue(key), value) << pairs;
    }
}

} // namespace
} // namespace shell
