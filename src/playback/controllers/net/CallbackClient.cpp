#include "playback/controllers/net/CallbackClient.h"

#include "playback/controllers/net/NetConnectionEvent.h"

namespace playback {

CallbackClient::CallbackClient(bool dispatchFCEvent)
    : _dispatchFCEvent(dispatchFCEvent)
{
}

runtime::Value CallbackClient::invoke(std::string_view name, const runtime::List& arguments)
{
    // Some servers hold the stream back until their bandwidth check has an answer.
    if (name == "onBWCheck")
        return 0;
    if (name == "onFCSubscribe" && _dispatchFCEvent && !arguments.empty()) {
        const auto code = arguments.front()["code"].as<std::string>();
        dispatchEvent(NetConnectionEvent(NetConnectionEvent::FC_SUBSCRIBE_EVENT, code));
    }
    // The rest ("onBWDone", "onFCUnsubscribe" and "close") need no answer.
    return {};
}

} // namespace playback
