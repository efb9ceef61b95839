/*
 * Plays the hosting page by recording the player's calls, answering them from preset results and
 * keeping the functions it exposes for `invoke` to run.
 */
#include "support/ScriptedPage.h"

namespace support {

using namespace runtime;

Value ScriptedPage::call(std::string_view function, const List& arguments)
{
    _calls.push_back({std::string(function), arguments});
    if (_callError)
        throw *_callError;
    // Runs before the result is looked up, so a hook that calls `setResult` can decide what this
    // very call returns.
    if (onCall)
        onCall({std::string(function), arguments});
    return _results[std::string(function)];
}

void ScriptedPage::expose(std::string_view name, const Function& function)
{
    ++_exposeAttempts;
    if (_exposeError)
        throw *_exposeError;
    if (function)
        _exposed[std::string(name)] = function;
    else
        _exposed.erase(std::string(name));
}

void ScriptedPage::setResult(std::string function, Value result)
{
    _results[std::move(function)] = std::move(result);
}

void ScriptedPage::invoke(const std::string& name, const List& arguments) const
{
    _exposed.at(name)(arguments);
}

} // namespace support
