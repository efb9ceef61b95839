/*
 * Links a mediator to the player over the shared bridge: incoming external calls are unpacked into
 * an event type and data for handlePlayerEvent(), and callPlayer() sends calls the other way, or
 * drops them once the bridge is gone.
 */
#include "shell/mediators/PlayerBridgeMediator.h"

namespace shell {

using bridge::CallEvent;

PlayerBridgeMediator::PlayerBridgeMediator(std::weak_ptr<bridge::IShellBridge> playerBridge)
    : _playerBridge(std::move(playerBridge))
{
}

void PlayerBridgeMediator::onCreated()
{
    Object::onCreated();
    // The bridge must be alive at creation, as it is used unchecked here.
    playerBridge()->addEventListener(CallEvent::CALL_EXTERNAL, {this, &PlayerBridgeMediator::onCallExternal});
}

void PlayerBridgeMediator::destroy()
{
    if (const auto bridge = playerBridge())
        bridge->removeEventListener(CallEvent::CALL_EXTERNAL, {this, &PlayerBridgeMediator::onCallExternal});
}

void PlayerBridgeMediator::callPlayer(std::string_view type, const runtime::Value& data) const
{
    if (const auto bridge = playerBridge())
        bridge->call(CallEvent::CALL_PLAYER, type, data);
}

void PlayerBridgeMediator::onCallExternal(const CallEvent& event)
{
    // Console lines travel on the same channel and are not events.
    const bool isLogLine = event.functionName == "console.info";
    if (const auto type = event.params["type"]; !isLogLine && type.truthy())
        handlePlayerEvent(type.toText(), event.params["data"]);
}

} // namespace shell
