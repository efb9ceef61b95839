#include "player/host/MobileExternalInterfaceManager.h"

namespace player {

using bridge::CallEvent;

MobileExternalInterfaceManager::MobileExternalInterfaceManager(
    std::weak_ptr<bridge::IShellBridge> bridge, std::shared_ptr<ApplicationContext> context)
    : ExternalInterfaceManager(std::nullopt, std::move(context))
    , _bridge(std::move(bridge))
{
}

void MobileExternalInterfaceManager::destroy()
{
    ExternalInterfaceManager::destroy();
    _bridge.reset();
}

void MobileExternalInterfaceManager::call(std::string_view functionName, const runtime::Value& data)
{
    if (const auto bridge = _bridge.lock())
        bridge->call(CallEvent::CALL_EXTERNAL, functionName, data);
}

void MobileExternalInterfaceManager::addCallbacks()
{
    if (const auto bridge = _bridge.lock())
        bridge->addEventListener(CallEvent::CALL_PLAYER, {this, &MobileExternalInterfaceManager::onShellCall});
}

void MobileExternalInterfaceManager::removeCallbacks()
{
    if (const auto bridge = _bridge.lock())
        bridge->removeEventListener(CallEvent::CALL_PLAYER, {this, &MobileExternalInterfaceManager::onShellCall});
}

void MobileExternalInterfaceManager::onShellCall(const CallEvent& event)
{
    receiveCall(event.functionName, event.params);
}

} // namespace player
