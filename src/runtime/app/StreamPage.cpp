/*
 * Carries calls between the program and its page as lines of JSON. An incoming line is parsed,
 * checked and queued, and `deliver` then runs the queued calls whose functions are exposed.
 * Exposing a function posts another such pass to the loop. An outgoing call is written as one line
 * and gets no answer, except the address query, which is answered here.
 */
#include "runtime/app/StreamPage.h"

#include "runtime/base/Loop.h"
#include "runtime/base/Text.h"
#include "runtime/data/Json.h"

#include <algorithm>
#include <ostream>

namespace runtime {

namespace {

constexpr std::string_view ADDRESS_QUERY = "window.location.href.toString";

bool isCall(const Value& message)
{
    // Missing arguments are accepted, so {"function": "f"} is a call, but arguments that are
    // present must be a list.
    const auto arguments = message["arguments"];
    return message["function"].isText() && (arguments.isList() || arguments.isAbsent());
}

} // namespace

StreamPage::StreamPage(std::string address, std::string elementId, std::ostream& output, std::ostream& errors)
    : _address(std::move(address))
    , _elementId(std::move(elementId))
    , _output(output)
    , _errors(errors)
{
}

void StreamPage::receive(std::string_view line)
{
    // Counted before blank lines are skipped, so that reported numbers match the lines of the
    // input.
    ++_lineNumber;
    if (trim(line).empty())
        return;

    // The line is never quoted, because it may hold a token.
    const auto message = parseJson(line);
    if (!message || !isCall(*message)) {
        _errors << "line " << _lineNumber << R"(: expected {"function": NAME, "arguments": [...]})" << std::endl;
        return;
    }

    const auto function = (*message)["function"].toText();
    if (!_exposed.empty() && !_exposed.contains(function))
        _errors << "line " << _lineNumber << ": " << toJson(function) << " is not exposed, so it waits" << std::endl;
    _waiting.push_back({function, (*message)["arguments"].as<List>()});
    deliver();
}

Value StreamPage::call(std::string_view function, const List& arguments)
{
    if (function == ADDRESS_QUERY)
        return _address;
    // `std::endl` also flushes, so the line does not linger in the buffer.
    _output << toJson(Value::record({{"function", function}, {"arguments", Value::list(arguments)}})) << std::endl;
    return {};
}

void StreamPage::expose(std::string_view name, const Function& function)
{
    // An empty function withdraws the name, and later calls to it wait again.
    if (!function) {
        _exposed.erase(std::string(name));
        return;
    }
    _exposed[std::string(name)] = function;
    // Whoever exposes a function is usually still setting up what it calls.
    Loop::current().post(Callback<>(this, &StreamPage::deliver));
}

void StreamPage::deliver()
{
    // Each round searches again from the front, because the called function may change both the
    // queue and the exposed names. With a, b, a waiting and only a exposed, both calls of a run in
    // order and b stays.
    for (;;) {
        const auto next =
            std::ranges::find_if(_waiting, [this](const Call& call) { return _exposed.contains(call.function); });
        if (next == _waiting.end())
            return;
        const auto call = std::move(*next);
        // Removed before it runs, so a nested `deliver` cannot run the same call twice.
        _waiting.erase(next);
        try {
            _exposed.at(call.function)(call.arguments);
        } catch (const std::exception& error) {
            _errors << toJson(call.function) << " failed: " << error.what() << std::endl;
        }
    }
}

} // namespace runtime
