/*
 * Answers calls to the native side from a table that starts as a copy of the fixed facts,
 * recording each call other than a question about those facts before it fails or returns.
 */
#include "support/ScriptedNativePart.h"

#include "runtime/base/Text.h"

namespace support {

using runtime::Value;

namespace {

const std::map<std::string, Value, std::less<>> FACTS{
    {"GetModelName", "Slate One"},
    {"GetManufacturerName", "Acme"},
    {"GetOsVersion", "4.4.2"},
    {"GetOsNumber", 19},
    {"GetChipset", "armv7l"},
    {"isMainProfileSupported", true},
    {"getConnectionType", "wifi"},
    {"getStatusBarHeight", 0},
    {"getLaunchParameters", ""},
};

std::string callText(std::string_view operation, const runtime::List& arguments)
{
    std::vector<std::string> texts;
    for (const auto& argument : arguments)
        texts.push_back(describe(argument));
    return std::string(operation) + "(" + runtime::join(texts, ", ") + ")";
}

} // namespace

ScriptedNativePart::ScriptedNativePart()
    : _answers(FACTS)
{
}

Value ScriptedNativePart::call(std::string_view operation, const runtime::List& arguments)
{
    // FACTS decides what goes unrecorded, not `_answers`, so an operation outside it is still
    // listed after a test gives it an answer. A failing operation is recorded too, since the throw
    // comes later.
    if (operation == "log")
        _logLines.push_back(arguments.at(0).toText() + ": " + arguments.at(1).toText());
    else if (!FACTS.contains(operation))
        _calls.push_back(callText(operation, arguments));

    if (_failing.contains(operation))
        throw std::runtime_error("the native part failed");
    const auto answer = _answers.find(operation);
    return answer == _answers.end() ? Value() : answer->second;
}

} // namespace support
