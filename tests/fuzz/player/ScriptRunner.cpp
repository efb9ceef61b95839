/*
 * Carries out a script step by step on a whole player with a scripted network, stage and clock.
 * Each step's verb is looked up in a table of member functions, which act as the host page, the
 * user, the stream or the network. Steps can also be stored as reactions, which run inside the
 * player's own event callback rather than between steps. Time passes only as the script and the
 * closing code advance the clock.
 */
#include "fuzz/player/ScriptRunner.h"

#include "player/fixtures/WholePlayerTest.h"
#include "runtime/data/Json.h"
#include "runtime/display/InputEvents.h"
#include "support/ScriptedOrigin.h"

namespace fuzz {

using namespace runtime;

namespace {

constexpr std::string_view CAPTIONS_URL = "http://www.ordwyn.localhost/subtitles.xml";
constexpr std::string_view CAPTIONS = R"(<tt xmlns="http://www.w3.org/ns/ttml"><body><div>
    <p begin="0s" end="2s">One</p><p begin="3s" end="50s">Two<br/>lines</p></div></body></tt>)";

// The id follows the place in the playlist: index 0 gives "p01". An empty entry becomes a
// programme of 60 seconds that is not live and has neither captions nor guidance. `delivery` is
// cast as it stands, so it must be the number of a `Delivery`.
support::ScriptedItem itemOf(const Value& entry, std::size_t index)
{
    return {.id = "p0" + std::to_string(index + 1),
        .kind = entry["kind"].truthy() ? entry["kind"].toText() : "programme",
        .delivery = static_cast<support::Delivery>(entry["delivery"].as<int>()),
        .durationS = entry["short"].truthy() ? 2.0 : 60.0,
        .live = entry["live"].truthy(),
        .kbps = {400, 800},
        .captionsUrl = std::string(entry["captions"].truthy() ? CAPTIONS_URL : ""),
        .extraXml = entry["guidance"].truthy() ? R"(<guidance id="L1">Strong language</guidance>)" : ""};
}

// Goes depth first, a parent before its children, and leaves out all that lies under a hidden
// node. `click` counts in this order, so a change to it makes stored scripts click on other nodes.
void collectMiddles(const Container& parent, std::vector<Point>& middles)
{
    for (const auto& child : parent.children()) {
        if (!child->visible())
            continue;
        if (child->hasEventListener(PointerEvent::CLICK) || child->hasEventListener(PointerEvent::DOWN))
            middles.push_back(support::TestStage::centreOf(*child));
        if (const auto* container = dynamic_cast<const Container*>(child.get()))
            collectMiddles(*container, middles);
    }
}

/// The data store logs what its bindings throw and goes on, which is right only for a value of the wrong type.
void expectNoHiddenFault(const std::string& line)
{
    if (line.starts_with("key:")) {
        EXPECT_THAT(line, testing::AnyOf(testing::EndsWith("wrong type"), testing::EndsWith("record is missing")));
    }
}

// Derives from the test fixture to use its player, stage and clock outside a TEST, hence the empty
// `TestBody`.
class ScriptRunner final : player::WholePlayerTest {
public:
    ScriptRunner()
    {
        http.answer(std::string(CAPTIONS_URL), {.body = std::string(CAPTIONS)});
        onEvent = std::bind_front(&ScriptRunner::react, this);
    }

    /// The player must go before the origin does.
    ~ScriptRunner() override
    {
        // The handler goes first, so that events sent while unloading set off no more reactions.
        // The clock then runs on while `_origin` still exists, since members of this class are
        // destroyed before the fixture they build on.
        onEvent = nullptr;
        unload();
        clock.advance(100ms);
    }

    void take(const Value& step)
    {
        // Works on a copy of the list, so the padding does not reach the script. Arguments left
        // out become default Values: ["unload"] is passed on with two of them. An unknown verb
        // makes `at` throw.
        auto words = *step.asList();
        words.resize(3);
        (this->*VERBS.at(words[0].toText()))(words[1], words[2]);
    }

private:
    using Verb = void (ScriptRunner::*)(const Value&, const Value&);
    static const std::map<std::string, Verb> VERBS;

    void TestBody() override {}

    void react(const HostEvent& event)
    {
        expectNoHiddenFault(event.data.toText());
        // Both occasions are worked out before either reaction runs, so events sent by the first
        // do not shift the number of the second. `extract` removes one reaction before it is
        // taken, so a step that causes the same event again cannot run itself without end. Two
        // reactions to "playing" need two such events.
        for (const auto& occasion : {event.type, std::to_string(events.size())}) {
            if (const auto reaction = _reactions.extract(occasion))
                take(reaction.mapped());
        }
    }

    void start(const Value& given, const Value& pageAddress)
    {
        const auto one = [&](std::string_view key) { return std::pair(key, given[key]); };
        const Fields parameters{one("isTouchScreen"), one("forceFullScreen"), one("waitOnPluginLoad"), one("lang"),
            one("hasGuidancePIN"), one("isGuidanceLocked"), one("forceGuidance"), one("enableDaxReporting")};
        if (pageAddress.truthy())
            launchInPage(pageAddress.toText(), parameters);
        else
            launch(parameters);
    }

    void leave(const Value&, const Value&) { unload(); }

    /// Each call gets a copy, since the player may write to what it is given.
    void callPlayer(const Value& name, const Value& payload)
    {
        // Inside a page, calls are dropped until the page exposes "call". Without a page they go
        // straight through.
        if (!page || page->isExposed("call"))
            call(name.toText(), parseJson(toJson(payload)).value());
    }

    void loadItems(const Value& entries, const Value& options)
    {
        std::vector<support::ScriptedItem> items;
        for (const auto& entry : *entries.asList())
            items.push_back(itemOf(entry, items.size()));
        // Both addresses are set last, so they replace whatever the script's options say and the
        // player loads the items published here.
        options.set("playlistUrl", _origin.publish(items, R"(<rights><right name="embed">allowed</right></rights>)"));
        options.set("mediationUrl", _origin.mediationUrl());
        callPlayer("setPlaylistOptions", options);
    }

    /// The occasion is the next event of a type, or the n-th event from now.
    void inside(const Value& occasion, const Value& step)
    {
        // A number counts from the events so far: with 7 of them, 2 is stored under "9", the key
        // that `react` looks for when the count is 9.
        _reactions.emplace(
            occasion.isText() ? occasion.toText() : std::to_string(events.size() + occasion.as<unsigned>()), step);
    }

    void wait(const Value& ms, const Value&) { clock.advance(Milliseconds(ms.toNumber())); }

    void move(const Value& x, const Value& y) { stage.moveTo({x.toNumber(), y.toNumber()}); }
    void press(const Value& x, const Value& y) { stage.press({x.toNumber(), y.toNumber()}); }
    void release(const Value& x, const Value& y) { stage.release({x.toNumber(), y.toNumber()}); }
    void pointAway(const Value&, const Value&) { stage->input().leave(); }

    /// On the n-th of the nodes that listen for the pointer; "held" leaves the button down.
    void click(const Value& n, const Value& held)
    {
        // The corner of the stage is there so that the list is never empty and the remainder below
        // is defined. With three entries, 7 picks the one at index 1.
        std::vector<Point> middles{{0, 0}};
        collectMiddles(*stage, middles);
        const auto middle = middles[n.as<unsigned>() % middles.size()];
        stage.moveTo(middle);
        stage.press(middle);
        if (!held.truthy())
            stage.release(middle);
    }

    void key(const Value& code, const Value& shift)
    {
        // Codes from '0' to 'Z' double as their character, so 49 types "1", while 13 gives a key
        // press without a character.
        const auto number = code.as<std::uint32_t>();
        const char32_t character = number >= '0' && number <= 'Z' ? number : 0;
        stage.hitKey({.code = number, .character = character, .shift = shift.truthy()});
    }

    void resize(const Value& width, const Value& height) { stage.resize({width.as<int>(), height.as<int>()}); }

    void streamStatus(const Value& code, const Value&) { cdn().sendStreamStatus(code.toText()); }
    void connectionStatus(const Value& code, const Value&) { cdn().sendConnectionStatus(code.toText()); }

    // Goes to the server and, if one is open, to the adaptive stream too, so a script need not
    // know how the current item is delivered. `stall` and `drop` do the same.
    void message(const Value& name, const Value& argument)
    {
        cdn().sendMessage(name.toText(), {argument});
        if (const auto stream = adaptiveStream())
            stream->send(name.toText(), argument);
    }

    void stall(const Value& isStalled, const Value&)
    {
        isStalled.truthy() ? cdn().stall() : cdn().flow();
        if (const auto stream = adaptiveStream())
            isStalled.truthy() ? stream->runDry() : stream->refill();
    }

    void drop(const Value&, const Value&)
    {
        cdn().drop();
        if (const auto stream = adaptiveStream())
            stream->loseFragment();
    }

    void outage(const Value& isOut, const Value&)
    {
        // The servers refuse before their connections are dropped, so a player that reconnects at
        // once already meets the refusal.
        _origin.setNetworkUp(!isOut.truthy());
        for (const auto* supplier : {"first", "second"})
            isOut.truthy() ? _origin.cdn(supplier).refuses().drop() : void(_origin.cdn(supplier).accepts());
    }

    // The second is also the answer when neither has a connection.
    support::ScriptedServer& cdn() { return _origin.cdn(_origin.cdn("first").openConnections() ? "first" : "second"); }

    // Only the latest stream counts. Once it has closed the result is null, even if an earlier one
    // is open, so callers must check.
    std::shared_ptr<support::ScriptedAdaptiveStream> adaptiveStream() const
    {
        const auto& streams = _origin.adaptive.streams();
        return streams.empty() || streams.back()->closed() ? nullptr : streams.back();
    }

    support::ScriptedOrigin _origin{http};
    /// By an event's type or its number. Each is taken once.
    std::multimap<std::string, Value> _reactions;
};

// These names are the script format: ScriptWriter writes them and stored scripts contain them, so
// renaming one breaks both.
const std::map<std::string, ScriptRunner::Verb> ScriptRunner::VERBS{
    {"launch", &ScriptRunner::start},
    {"unload", &ScriptRunner::leave},
    {"call", &ScriptRunner::callPlayer},
    {"load", &ScriptRunner::loadItems},
    {"inside", &ScriptRunner::inside},
    {"wait", &ScriptRunner::wait},
    {"move", &ScriptRunner::move},
    {"press", &ScriptRunner::press},
    {"release", &ScriptRunner::release},
    {"pointAway", &ScriptRunner::pointAway},
    {"click", &ScriptRunner::click},
    {"key", &ScriptRunner::key},
    {"resize", &ScriptRunner::resize},
    {"streamStatus", &ScriptRunner::streamStatus},
    {"connectionStatus", &ScriptRunner::connectionStatus},
    {"message", &ScriptRunner::message},
    {"stall", &ScriptRunner::stall},
    {"drop", &ScriptRunner::drop},
    {"outage", &ScriptRunner::outage},
};

} // namespace

void runScript(const List& script)
{
    ScriptRunner runner;
    for (const auto& step : script)
        runner.take(step);
}

} // namespace fuzz
