#pragma once

#include "bridge/IShellBridge.h"
#include "player/host/ExternalInterfaceManager.h"

namespace player {

/// The host interface over the shell's bridge. Payloads cross as the same objects, and the shell cannot
/// reach the functions that are offered to a page.
class MobileExternalInterfaceManager final : public ExternalInterfaceManager {
public:
    MobileExternalInterfaceManager(
        std::weak_ptr<bridge::IShellBridge> bridge, std::shared_ptr<ApplicationContext> context);

    bool initialised() const override { return !_bridge.expired(); }
    void checkEmbedded() override {}
    void destroy() override;

private:
    void call(std::string_view functionName, const runtime::Value& data) override;
    void addCallbacks() override;
    void removeCallbacks() override;
    void onShellCall(const bridge::CallEvent& event);

    std::weak_ptr<bridge::IShellBridge> _bridge;
};

} // namespace player
