#include "player/host/ExternalEvent.h"

#include "player/context/SimpleEventBus.h"

namespace player {

using runtime::Value;

void ExternalEvent::send(std::string_view externalType, const Value& payload)
{
    SimpleEventBus::dispatchEvent(ExternalEvent(DISPATCH_EXTERNAL, externalType, payload));
}

void ExternalEvent::externalise(std::string_view externalType, const Value& payload)
{
    send(externalType, payload);
}

void ExternalEvent::log(const Value& message)
{
    send(LOG, message);
}

void ExternalEvent::addCallback(std::string_view functionName, runtime::PageBridge::Function callback)
{
    const auto function = std::make_shared<HostFunction>();
    function->call = std::move(callback);
    send(ADD_CALLBACK, Value::record({{"name", functionName}, {"callback", function}}));
}

ExternalEvent::ExternalEvent(std::string_view type, std::string_view externalType, Value payload)
    : Event(type)
    , externalType(externalType)
    , payload(std::move(payload))
{
}

} // namespace player
