#pragma once

#include "bridge/IShellBridge.h"

namespace shell {

/// The base of the mediators that talk to the player. They hear its events in the order of their creation.
/// Everything is synchronous, so any call may come back with the shell torn down.
class PlayerBridgeMediator : public virtual runtime::Object {
public:
    explicit PlayerBridgeMediator(std::weak_ptr<bridge::IShellBridge> playerBridge);

    /// Stops listening. An override calls it too.
    virtual void destroy();

protected:
    void onCreated() override;

    virtual void handlePlayerEvent(std::string_view /*type*/, const runtime::Value& /*data*/) {}
    void callPlayer(std::string_view type, const runtime::Value& data = runtime::Value::record()) const;
    /// Null once the shell has dropped it.
    std::shared_ptr<bridge::IShellBridge> playerBridge() const { return _playerBridge.lock(); }

private:
    void onCallExternal(const bridge::CallEvent& event);

    const std::weak_ptr<bridge::IShellBridge> _playerBridge;
};

} // namespace shell
