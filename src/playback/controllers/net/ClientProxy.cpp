/*
 * Passes each stream callback first to the handlers kept under its name and then to those under
 * ALL, and returns an empty value.
 */
#include "playback/controllers/net/ClientProxy.h"

namespace playback {

void ClientProxy::addHandler(std::string_view name, Handler handler)
{
    _handlers[std::string(name)].add(std::move(handler));
}

bool ClientProxy::removeHandler(std::string_view name, const Handler& handler)
{
    const auto found = _handlers.find(name);
    if (found == _handlers.end() || !found->second.contains(handler))
        return false;
    found->second.remove(handler);
    return true;
}

runtime::Value ClientProxy::invoke(std::string_view name, const runtime::List& arguments)
{
    // An "onMetaData" callback with one argument reaches its own handlers as that argument alone,
    // and the ALL handlers as the name followed by it.
    runtime::List namedArguments{name};
    namedArguments.insert(namedArguments.end(), arguments.begin(), arguments.end());

    run(name, arguments);
    run(ALL, namedArguments);
    return {};
}

void ClientProxy::run(std::string_view name, const runtime::List& arguments) const
{
    if (const auto found = _handlers.find(name); found != _handlers.end())
        found->second(arguments);
}

} // namespace playback
