#pragma once

#include "core/EventHandler.h"
#include "player/context/ApplicationContext.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class Stage;
}

namespace player {

/// The interface is active while any component says that it is. This keeps "UI.active", the host, the
/// pointer and the focused control's tooltip in step with that.
class UIActiveHelper final : public runtime::Object {
public:
    UIActiveHelper(std::shared_ptr<ApplicationContext> context, std::weak_ptr<runtime::Stage> stage);

    /// Leaves the pointer showing.
    void destroy();

private:
    static constexpr auto TOOL_TIP_DELAY = 100ms;

    void onCreated() override;
    void onComponentActive(const runtime::Event& event);
    void onComponentInactive(const runtime::Event& event);
    void onAllInactive();
    void onDisplayInfo(const std::shared_ptr<DisplayInfoVO>& displayInfo);
    void forget(const runtime::EventDispatcher* component);
    void update(bool forced);
    void showToolTip();

    const std::shared_ptr<ApplicationContext> _context;
    std::weak_ptr<runtime::Stage> _stage;
    core::EventHandler _listeners;
    std::shared_ptr<DataStoreBinding> _binding;
    std::vector<std::weak_ptr<runtime::EventDispatcher>> _active;
    runtime::Timeout _toolTipDelay;
    bool _fullScreen = false;
};

} // namespace player
