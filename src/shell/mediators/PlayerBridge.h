#pragma once

#include "bridge/IShellBridge.h"

namespace shell {

/// The shell's end of the bridge to the player.
class PlayerBridge final : public bridge::IShellBridge {
public:
    void call(std::string_view type, std::string_view functionName, const runtime::Value& params = nullptr) override
    {
        dispatchEvent(bridge::CallEvent(type, functionName, params));
    }
};

} // namespace shell
