#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Timeout.h"

#include <cstdint>

namespace runtime {
class KeyEvent;
}

namespace player {

class IAccessibleComponent;

/// One place in the focus ring. It passes the focus and the activating keys on to its control, and asks
/// for the control's tooltip. It does not keep the control alive.
class AccessibleComponentWrapper final : public runtime::Object {
public:
    /// From the pointer's last move over the control.
    static constexpr runtime::Milliseconds TOOLTIP_DELAY = 250ms;

    AccessibleComponentWrapper(const std::shared_ptr<IAccessibleComponent>& component, std::uint32_t tabIndex);

    /// Null once the control is gone, and after `destroy`.
    std::shared_ptr<IAccessibleComponent> component() const { return _component.lock(); }
    std::uint32_t tabIndex() const { return _tabIndex; }

    void destroy();

protected:
    void onCreated() override;

private:
    void onFocusIn(const runtime::Event& event);
    void onFocusOut(const runtime::Event& event);
    void onKeyUp(const runtime::KeyEvent& event);
    void onClick();
    void onMouseMove(runtime::Event& event);
    void onMouseOut();
    void showToolTip();
    void hideToolTip();
    void dispatchOnControl(runtime::Event&& event);

    std::weak_ptr<IAccessibleComponent> _component;
    const std::uint32_t _tabIndex;
    runtime::Timeout _tipTimeout;
    core::EventHandler _listeners;
};

} // namespace player
