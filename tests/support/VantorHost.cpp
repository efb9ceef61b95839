/*
 * Runs the player as a child process and talks to it in lines of JSON. Calls go out through
 * `invoke`; events are read by `readEvent` when a test asks for them, and gather in `_events`.
 * `_waitedFor` is the index of the first event that `waitFor` has not yet looked at, while
 * `events` and `heard` leave it alone.
 */
#include "support/VantorHost.h"

#include "runtime/base/Text.h"
#include "runtime/data/Json.h"
#include "support/Paths.h"

#include <algorithm>

namespace support {

using namespace runtime;

namespace {

Command commandFor(const HostSetup& setup)
{
    Command command{buildFolder() + "/bin/vantor-host", "--dpi", numberText(setup.dpi), "--size",
        numberText(setup.size.width) + "x" + numberText(setup.size.height), toJson(setup.parameters)};
    if (!setup.page.empty())
        command.insert(command.end(), {"--page", setup.page});
    return command;
}

EnvironmentChanges environmentFor(const HostSetup& setup, const Origin& origin, const TemporaryStorage& storage,
    const std::optional<ScreenReaderClient>& screenReader)
{
    auto environment = setup.environment;
    // Sends the player's data to the test's own folder instead of the user's home.
    environment.emplace("XDG_DATA_HOME", storage.path());
    environment.insert(origin.environment().begin(), origin.environment().end());
    if (screenReader)
        environment.insert(screenReader->environment().begin(), screenReader->environment().end());
    return environment;
}

} // namespace

VantorHost::VantorHost(const HostSetup& setup)
    : _screenReader(setup.withScreenReader ? std::make_optional<ScreenReaderClient>(_screen) : std::nullopt)
    , _process(commandFor(setup), _screen.environment(environmentFor(setup, _origin, _storage, _screenReader)))
    , _window([this] {
        // The first event shows that the player is up, so the window is looked up after it.
        if (!readEvent(PATIENCE))
            throw std::runtime_error("the player did not start: " + _process.errors());
        return _screen.window("Vantor");
    }())
{
}

void VantorHost::call(std::string_view name, const Value& payload)
{
    invoke("call", {name, payload});
}

void VantorHost::callJson(std::string_view name, std::string_view payload)
{
    call(name, parseJson(payload).value());
}

// `call("loadPlugin", "nowhere")` becomes a line with the function "call" and the arguments
// ["loadPlugin", "nowhere"].
void VantorHost::invoke(std::string_view function, const List& arguments)
{
    _process.writeLine(toJson(Value::record({{"function", function}, {"arguments", Value::list(arguments)}})));
}

void VantorHost::load(std::string_view sample, Fields options)
{
    const auto payload = Value::record(options);
    // Set after the caller's options, so these two addresses replace any given there.
    payload.set("playlistUrl", _origin.playlistUrl(sample));
    payload.set("mediationUrl", _origin.mediationUrl());
    call("setPlaylistOptions", payload);
}

// Returns once the player has answered a call made after all the earlier ones. The search starts
// behind the events already read, so an old rejection cannot end it.
void VantorHost::catchUp()
{
    // A plug-in from nowhere changes nothing, and is rejected in its turn.
    const auto waitedFor = std::exchange(_waitedFor, _events.size());
    call("loadPlugin", "nowhere");
    waitFor("unsupportedPluginRejected", [](const Value& url) { return url == Value("nowhere"); });
    // `waitFor` reads one event at a time and stops at the match, so the rejection is the last one
    // and can be taken out of the story.
    _events.pop_back();
    // Events that arrived meanwhile can still be waited for. With 5 events read and the index at
    // 2, two more and the rejection leave 7 events and the index at 2 again.
    _waitedFor = waitedFor;
}

// Uses up the events that it passes over, so waits must follow the order in which the events come.
// One deadline covers the whole wait, however many events arrive in between.
Value VantorHost::waitFor(std::string_view type, const Condition& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    std::string skipped;
    while (_waitedFor < _events.size() || readEvent(deadline - std::chrono::steady_clock::now())) {
        const auto& event = _events[_waitedFor++];
        if (event.type == type && (!condition || condition(event.data)))
            return event.data;
        // Left out of the error text because they would crowd out the rest.
        if (event.type != "timeupdate")
            skipped += event.type + " " + describe(event.data).substr(0, 200) + "\n";
    }
    throw std::runtime_error(
        "the player never sent \"" + std::string(type) + "\". It sent:\n" + skipped + _process.errors());
}

const std::vector<VantorHost::Event>& VantorHost::events()
{
    // Takes in what has already arrived, without waiting for more.
    while (readEvent(0ms)) {}
    return _events;
}

std::vector<std::string> VantorHost::heard(std::initializer_list<std::string_view> types)
{
    std::vector<std::string> found;
    for (const auto& event : events()) {
        if (std::ranges::count(types, event.type) > 0)
            found.push_back(event.type);
    }
    return found;
}

std::vector<OriginRequest> VantorHost::requests(std::string_view part) const
{
    auto found = _origin.requests();
    std::erase_if(found, [&](const OriginRequest& request) { return !contains(request.target, part); });
    return found;
}

// A last argument with a "callType" holds the event's type and data itself. Otherwise the
// function's name is the type and the last argument the data, or an empty value if there are no
// arguments.
bool VantorHost::readEvent(Milliseconds limit)
{
    const auto line = _process.readLine(limit);
    if (!line)
        return false;
    const auto message = parseJson(*line).value();
    const auto arguments = message["arguments"].as<List>();
    const auto last = arguments.empty() ? Value() : arguments.back();
    if (last.has("callType"))
        _events.push_back({last["type"].toText(), last["data"]});
    else
        _events.push_back({message["function"].toText(), last});
    return true;
}

} // namespace support
