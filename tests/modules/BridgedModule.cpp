/*
 * Stands in for a player behind the shell's bridge and traces what reaches it. The shell hands
 * over the bridge, through which its calls arrive in `onCall`. Once the root is on the stage,
 * `start` passes the stage's external calls on to the bridge and reports that the player is
 * initialised.
 */
#include "bridge/IBridgedPlayer.h"
#include "bridge/IShellBridge.h"
#include "runtime/app/Module.h"
#include "runtime/base/Log.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace {

using bridge::CallEvent;
using runtime::trace;
using runtime::Value;

/// The least that the shell takes for a player. It traces what happens to it, and sends the shell each
/// `CALL_EXTERNAL` that it hears on the stage.
class Root final : public runtime::Sprite, public bridge::IBridgedPlayer {
    void onCreated() override
    {
        trace("player: created");
        addEventListener(runtime::TreeEvent::ADDED_TO_STAGE, {this, &Root::start});
    }

    void setPlayerBridge(std::shared_ptr<bridge::IShellBridge> bridge) override
    {
        _bridge = std::move(bridge);
        _bridge->addEventListener(CallEvent::CALL_PLAYER, {this, &Root::onCall});
    }

    void setLoaderContextParams(const Value& params) override
    {
        const auto launch = params["parameters"];
        trace("player: from " + params["url"].toText() + " for " + launch["playlistUrl"].toText() + " as "
            + launch["mediaSet"].toText());
    }

    // Uses the bridge unchecked, so `setPlayerBridge` must have been called before the root is
    // added to the stage.
    void start()
    {
        // The relay is in place before the shell hears "initialised", so that an external call
        // made in response is not missed.
        stage()->addEventListener(CallEvent::CALL_EXTERNAL, _bridge->relay());
        _bridge->call(CallEvent::CALL_EXTERNAL, "", Value::record({{"type", "initialised"}}));
    }

    void onCall(const CallEvent& call)
    {
        // Calls with other names leave no trace.
        if (call.functionName == "setPlaylistOptions")
            trace("player: plays " + call.params["playlistUrl"].toText() + " as " + call.params["mediaSet"].toText());
        else if (call.functionName == "stop")
            trace("player: stops");
    }

    std::shared_ptr<bridge::IShellBridge> _bridge;
};

void onUnload()
{
    trace("player: unloaded");
}

} // namespace

ORDWYN_MODULE(Root, onUnload)
