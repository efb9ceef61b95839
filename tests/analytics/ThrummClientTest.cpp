/*
 * Tests the client's own rules: what it checks, corrects, refuses or ignores before delegates hear
 * of it. Most tests contrast debug mode, where misuse throws, with normal mode, where the client
 * repairs the input or drops the call. Misuse is written as small callable steps that run against
 * a fresh client, and a helper turns the exception into text that can be compared. The last tests
 * cover the helpers for device data, names and JSON on their own.
 */
#include "analytics/Utils.h"
#include "analytics/delegates/AbstractDelegate.h"
#include "analytics/fixtures/AnalyticsTest.h"
#include "runtime/display/Accessibility.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace analytics {
namespace {

using namespace testing;
using Client = AnalyticsTest;
using Call = std::function<void(ThrummClient&, Labels&)>;

// Gives the kind of the exception and its message as one text, or "none" if the action returns.
// Exceptions of other types pass through and fail the calling test.
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ArgumentError& error) {
        return std::string("argument: ") + error.what();
    } catch (const IllegalOperationError& error) {
        return std::string("order: ") + error.what();
    }
    return "none";
}

// Makes a step that sets a counter name and the media, then runs `then`. The name has to come
// first, or the client would refuse the media for want of a name and hide the failure under test.
// Everything is captured by value, so the step can outlive the arguments.
Call withMedia(const Media& media, const Call& then = [](auto&, auto&) {})
{
    return [=](ThrummClient& client, Labels& labels) {
        client.setCounterName("home");
        client.setMedia(media);
        then(client, labels);
    };
}

// Works on its own copy, and puts the length into the media before the client sees it. That takes
// another path than `setMediaLength` on the client, with other messages.
Media withLength(Media media, double length)
{
    media.setLength(length);
    return media;
}

// Each case is one misuse with its message in debug mode. Some rows differ only in where the fault
// lies: a length of 5 for a channel is an order error when set on the client, but an argument
// error when it comes inside the media.
TEST_F(Client, RaisesMisuseOnlyInDebugMode)
{
    const auto video = MediaAvType::Video;
    const auto setLength = [](double length) { return [=](auto& client, auto&) { client.setMediaLength(length); }; };
    const std::pair<Call, std::string> cases[] = {
        {[](auto& c, auto&) { c.setCounterName(" "); }, "argument: Counter name cannot be null / empty: ' '"},
        {[](auto& c, auto&) { c.addLabel("", "x"); }, "argument: Label keys cannot be null / empty: ''"},
        {[](auto& c, auto&) { c.removeLabel("A b"); }, "argument: Invalid characters in label name: 'A b'"},
        {[](auto& c, auto&) { c.addLabel("a", "B"); }, "argument: Invalid characters in label value: 'B'"},
        {[](auto& c, auto&) { c.appBackgrounded(); }, "order: Application has already been backgrounded."},
        {[](auto& c, auto&) { c.appForegrounded(), c.appForegrounded(); },
            "order: Application has already been foregrounded."},
        {[](auto& c, auto& l) { c.userActionEvent("click", "play", l); },
            "order: userActionEvent not avalable before a call to viewEvent (to set counter name)."},
        {[](auto& c, auto& l) { l = {{"name", ""}}, c.userActionEvent("click", "play", l); },
            "order: userActionEvent not avalable before a call to viewEvent (to set counter name)."},
        {[](auto& c, auto&) { c.setPlayerName(" "); }, "argument: Player name cannot be null / empty: ' '"},
        {[](auto& c, auto&) { c.setPlayerVersion(""); }, "argument: Player version cannot be null / empty: ''"},
        {[](auto& c, auto&) { c.setPlayerWindowState({}); }, "argument: Player window state cannot be null: 'null'"},
        {[](auto& c, auto&) { c.setPlayerVolume(101); },
            "argument: Player volume must be between 0 and 100. Not valid: '101'"},
        {[](auto& c, auto&) { c.setMediaBitrate(0); },
            "argument: Bitrate value must be greater than zero. Not valid: '0'"},
        {[](auto& c, auto&) { c.setMedia(episode()); }, "order: ViewEvent() must be called before setting Media."},
        {[](auto& c, auto& l) { c.avPlayEvent(0, l); }, "order: setMedia() must be called prior to this method"},
        {[](auto& c, auto&) { c.setPlayerDelegate({}); }, "order: setMedia() must be called prior to this method"},
        {setLength(5), "order: setMedia must be called prior to this method"},
        {withMedia(channel(), setLength(5)),
            "order: Length should be set to zero prior to passing the media object to Thrumm for live media"},
        {withMedia(episode(), [](auto& c, auto&) { c.setMediaLength(5), c.setMediaLength(6); }),
            "order: Length can only be set once for a single piece of media"},
        {withMedia(episode(), setLength(runtime::NaN)),
            "argument: Length must be gretaer than zero for on-demand media. Not valid: 'NaN'"},
        {withMedia(episode(" ")), "argument: Content ID cannot be null / empty: 'null'"},
        {withMedia({"c", {}, "", "", video, {}, {}}), "argument: Version ID cannot be null: 'null'"},
        {withMedia({"c", {}, "v", "", {}, {}, {}}), "argument: Media AV type cannot be null: 'null'"},
        {withMedia({"c", {}, "v", "", video, {}, {}}), "argument: Media retrieval type cannot be null: 'null'"},
        {withMedia({"c", {}, "v", "", video, ConsumptionMode::Live, MediaRetrievalType::Download}),
            "argument: Media retrieval type must be set to STREAM for live content. Currently: 'long'"},
        {withMedia(withLength(episode(), -1)), "argument: Media length cannot be less than 0: '-1'"},
        {withMedia(withLength(channel(), 5)), "argument: Media length must be 0 for live content: '5'"},
        {withMedia(withLength(episode(), 0)), "argument: Media length should not be 0 for on-demand content: '0'"},
    };
    // Every case runs twice, on a new client each time, so that no state carries over from one
    // client to the next. The same call must throw with debug "1" and return quietly with "0".
    for (const auto& [call, failure] : cases) {
        EXPECT_EQ(failureOf([&, call = call] { call(*clients.make({{"debug", "1"}}), labels); }), failure);
        EXPECT_EQ(failureOf([&, call = call] { call(*clients.make({{"debug", "0"}}), labels); }), "none") << failure;
    }
    // Covers both modes: misuse that was let through in silence must not have sent anything
    // either.
    EXPECT_THAT(takeSent(""), IsEmpty());
}

// A bad setting is fatal only in debug mode. Otherwise the client is still made, but it has no
// cache mode and its events go nowhere.
TEST_F(Client, AConfigurationThatFailsItsCheckLeavesNoDelegates)
{
    const std::pair<Config, std::string> cases[] = {
        {{{"enabled", "TRUE"}}, "Thrumm enabled flag must be 'true' or 'false'. Not valid: 'TRUE'"},
        {{{"cache_mode", "ALL"}}, "Invalid configuration for ThrummConfigKeys.THRUMM_CACHE_MODE: 'ALL'"},
        {{{"comscore.url", "  "}}, "Invalid configuration for ThrummConfigKeys.CS_URL: '  '"},
        {{{"comscore.site", std::nullopt}}, "Invalid configuration for ThrummConfigKeys.CS_SITE: 'null'"},
        {{{"rum.url", ""}}, "Invalid configuration for rum.url: ''"},
        {{{"device_id", std::nullopt}}, "Invalid configuration for device_id: 'null'"},
    };
    // Takes copies, as the configuration is changed below to repeat the case in debug mode.
    for (auto [config, message] : cases) {
        const auto client = clients.make(config);
        client->viewEvent("home", labels);
        EXPECT_EQ(client->getCacheMode(), std::nullopt) << message;
        config.set("debug", "2");
        EXPECT_EQ(failureOf([&, config = config] { clients.make(config); }), "argument: " + message);
    }
    // Being disabled is not an error: the configuration passes its check and the cache mode is
    // readable, but nothing is sent. The last expectation also covers the clients of the loop
    // above.
    const auto disabled = clients.make({{"enabled", "false"}, {"rum.enable", "true"}, {"cache_mode", "non-av"}});
    disabled->viewEvent("home", labels);

    EXPECT_EQ(disabled->getCacheMode(), ThrummCacheMode::NonAv);
    EXPECT_THAT(takeSent("", "http://"), IsEmpty());
}

// Builds the client directly, with nothing but the debug level configured, so no defaults of the
// fixture help.
TEST_F(Client, ChecksWhatItIsMadeWith)
{
    const auto failure = [&](auto name, std::optional<ApplicationType> type, auto counter, DisplayContext context) {
        return failureOf([&] { runtime::make<ThrummClient>(name, type, counter, context, Config{{"debug", "1"}}); });
    };
    const auto web = ApplicationType::Web;

    EXPECT_EQ(failure("My App", web, "c", clients.stage), "argument: Invalid application name: 'My App'");
    EXPECT_EQ(failure("a", web, "", clients.stage), "argument: Start counter name cannot be null / empty: ''");
    EXPECT_EQ(
        failure("", web, "c", clients.stage), "argument: Application name cannot be null or empty. Not valid: ''");
    EXPECT_EQ(failure("a", {}, "c", clients.stage), "argument: Application type cannot be null: 'null'");
    EXPECT_EQ(failure("a", web, "c", {}), "argument: Application context cannot be null 'null'");
    // With all arguments valid, the check of the configuration is reached and misses the device
    // id. The cases above therefore also show that arguments are checked before the configuration.
    EXPECT_EQ(failure("a", web, "c", clients.stage), "argument: Invalid configuration for device_id: 'null'");
}

// The two sides read "1x" differently: the client takes the leading digit and throws on a bad
// volume, while the delegate does not count it as debug mode. No player name is ever set, so the
// panel's delegate objects with "1" and stays silent with "1x".
TEST_F(Client, LettersAfterTheDebugLevelPutTheClientInDebugModeButNotItsDelegates)
{
    const auto endWithoutPlay = withMedia(episode(), [](auto& client, auto& labels) { client.avEndEvent(0, labels); });
    const auto lenient = clients.make({{"debug", "1x"}, {"spring.enable", "true"}});
    const auto strict = clients.make({{"debug", "1"}, {"spring.enable", "true"}});

    EXPECT_THROW(lenient->setPlayerVolume(-1), ArgumentError);
    EXPECT_EQ(failureOf([&] { endWithoutPlay(*lenient, labels); }), "none");
    EXPECT_EQ(failureOf([&] { endWithoutPlay(*strict, labels); }), "order: player name must be set first");
}

// Runs outside debug mode, where faults are mended if possible.
TEST_F(Client, CorrectsWhatItCanAndDropsTheEventsOfRefusedMedia)
{
    const auto client = clients.make();
    // Stands in for the missing view, since a user action needs a counter name. The client writes
    // the cleaned name back into the caller's map, along with the labels it adds.
    labels["name"] = "My Home";
    client->userActionEvent("click", "play", labels);
    EXPECT_THAT(labels,
        ElementsAre(Pair("name", "my_home.page"), Pair("ordwyn_st_or", "landscape"), Pair("ordwyn_st_sr", "0"),
            Pair("thrumm_event", "userAct")));

    // Needed because the map still holds the name of the first event, which would override the
    // counter name.
    labels.clear();
    // Three values are corrected: the volume 150 becomes 100, the empty name becomes
    // "no.name.page", and the position 5000 becomes 0 for live media.
    client->setPlayerVolume(150);
    client->setCounterName("");
    client->setMedia(channel());
    client->avPlayEvent(5000, labels);
    // Media without an id can't be mended. It is refused, and the pause that follows is dropped
    // instead of being counted for the channel.
    client->setMedia(episode(""));
    client->avPauseEvent(5000, labels);

    EXPECT_THAT(takeSent("name thrumm_event ns_st_vo ns_position"),
        ElementsAre("name=my_home.page thrumm_event=userAct",
            "name=no.name.page thrumm_event=avPlay ns_st_vo=100 ns_position=0"));
}

// The mode can't change between play and end. Outside debug mode the attempt is ignored without an
// exception, so the getter is the way to see it. The same call works after the end.
TEST_F(Client, KeepsItsCacheModeWhileMediaIsActive)
{
    const auto client = clients.make();
    withMedia(episode())(*client, labels);
    client->avPlayEvent(0, labels);
    client->setCacheMode(ThrummCacheMode::All);
    EXPECT_EQ(client->getCacheMode(), ThrummCacheMode::Offline);

    client->avEndEvent(0, labels);
    client->setCacheMode(ThrummCacheMode::All);
    EXPECT_EQ(client->getCacheMode(), ThrummCacheMode::All);
}

// The delegate throws on the counter name, the first call of the step. Outside debug mode the
// caller hears nothing of it, and the media that the step sets next must not reach the delegate.
// In debug mode the exception comes out with its own type.
TEST_F(Client, ADelegateThatFailsEndsTheOperationUnheard)
{
    struct Failing : AbstractDelegate {
        void setCounterName(std::string_view) override { throw std::logic_error("broken"); }
        void setMedia(const Media&) override { ADD_FAILURE() << "the counter name was never set"; }
    };
    struct Factory : ThrummDelegateFactory {
        Delegates getDelegates(
            std::string_view, ApplicationType, std::string_view, const DisplayContext&, const Config&) override
        {
            return {{"failing", runtime::make<Failing>()}};
        }
    };
    const auto client = [&](const char* debug) {
        return runtime::make<ThrummClient>("a", ApplicationType::Web, "c", clients.stage,
            Config{{"device_id", "dev"}, {"debug", debug}}, std::make_shared<Factory>());
    };

    withMedia(episode())(*client("0"), labels);
    EXPECT_THROW(client("1")->setCounterName("home"), std::logic_error);
}

// A node must be on a stage before its orientation can be read.
TEST_F(Client, ReadsTheDeviceFromTheStageAndTheScreenReader)
{
    struct Reader : runtime::Accessibility {
        bool supported() const override { return true; }
        bool active() const override { return true; }
    } reader;
    // Declared after the reader, so it is destroyed first and the replacement ends while the
    // reader still exists.
    const runtime::Replacement<runtime::Accessibility> installed(reader);
    const DefaultDeviceDataProvider device;
    // A square is the limiting case: equal sides count as portrait.
    const auto square = runtime::make<runtime::Stage>(runtime::PixelSize{800, 800});
    const auto node = runtime::make<runtime::Sprite>();

    EXPECT_THROW(device.getOrientationString(node), IllegalOperationError);
    square->addChild(node);
    EXPECT_EQ(device.getOrientationString(node), "portrait");
    EXPECT_EQ(device.getScreenReaderEnabled(node), "1");
}

// Counter names are lowered, runs of spaces become one "_" and so do hyphens, and ".page" is added
// unless the name ends in "page" already. The exact name "page" still gets it.
TEST(NameCleaner, CleansEachKindOfNameByItsOwnRule)
{
    const NameCleaner cleaner(false);
    const std::pair<std::string, std::string> counterNames[] = {{" Top  Gear-2 ", "top_gear_2.page"},
        {"homepage", "homepage"}, {"page", "page.page"}, {"a.page", "a.page"}, {" ", "no.start.page"}};
    for (const auto& [given, cleaned] : counterNames)
        EXPECT_EQ(cleaner.validateAndCleanCounterName(given, true), cleaned);

    // Application names keep their case, dots and hyphens. The "!" turns into "_", and the space
    // before "_App" merges with that underscore.
    EXPECT_EQ(cleaner.cleanAppName(" My _App--1.0! "), "My_App--1.0_");
    // Keys lose their outer underscores, and " - " shrinks to one "_". In ordinary values the
    // double space stays, and "ö" and "/-" each give one hyphen. The language keeps its capitals,
    // and the version's two spaces become one hyphen. A pair is left out if its key or its value
    // has nothing left.
    EXPECT_THAT(cleaner.sanitizeLabels({{" _My - Key_ ", " -Two  Wörds/-x- "}, {"Language", "en GB"},
                    {"app_version", "Beta  2"}, {"!", "x"}, {"empty", "!?"}}),
        ElementsAre(Pair("app_version", "beta-2"), Pair("language", "en-GB"), Pair("my_key", "two  w-rds-x")));
}

// The numbers, the boolean and the null disappear, so the record inside the list is written as
// "{}".
TEST(Utils, WritesOnlyTextsRecordsAndListsWithSortedKeys)
{
    using runtime::Value;
    // The last two keys fix the sort order: the emoji comes before U+FFFD, as its first UTF-16
    // unit, D83D, is smaller. Sorting by UTF-8 bytes would put them the other way round.
    const auto record = Value::record({{"id2", ""}, {"id", "a\"\\\n"}, {"n", 5}, {"\uFFFD", "x"}, {"\U0001F600", "y"},
        {"Z", Value::list({true, "t", nullptr, Value::record({{"n", 1}})})}});

    EXPECT_EQ(Utils::dictionaryToJSON(record),
        R"({"Z":["t",{}],"id":"a\"\\\n","id2":"",)"
        "\"\U0001F600\":\"y\",\"\uFFFD\":\"x\"}");
}

} // namespace
} // namespace analytics
