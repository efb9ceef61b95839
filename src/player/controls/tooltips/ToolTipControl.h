#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/display/Geometry.h"

namespace runtime {
class Container;
}

namespace player {

class IAccessibleComponent;
class ToolTip;
struct DisplayInfoVO;

/// Decides when the tip that names a control shows, and where. It keeps no control alive.
class ToolTipControl final : public runtime::Object {
public:
    static constexpr runtime::Milliseconds TOOL_TIP_DELAY_DEFAULT = 500ms;

    /// The container lies at the stage's origin, and what it draws is as wide as the display.
    ToolTipControl(std::shared_ptr<runtime::Container> container, std::shared_ptr<ToolTip> tip,
        runtime::Milliseconds delay = TOOL_TIP_DELAY_DEFAULT);

    /// Without it the tip always stands above its control.
    void setDisplayInfo(std::shared_ptr<DisplayInfoVO> displayInfo) { _displayInfo = std::move(displayInfo); }

    /// Another control starts the delay anew; a new text for the same one does not.
    void showToolTip(const std::shared_ptr<IAccessibleComponent>& component, std::string_view text);
    void hideToolTip();

    /// Hides the tip and lets go of it. Its owner destroys it.
    void destroy();

private:
    void layOut(const runtime::Container& control, std::string_view text);
    double room() const;
    void placeAbove(runtime::Point anchor);
    void placeBelow(double controlBottom);
    void placeBeside(const runtime::Container& control);
    void reveal();

    std::shared_ptr<runtime::Container> _container;
    std::shared_ptr<ToolTip> _tip;
    const runtime::Milliseconds _delay;
    runtime::Timeout _timer;
    std::weak_ptr<IAccessibleComponent> _component;
    std::shared_ptr<DisplayInfoVO> _displayInfo;
};

} // namespace player
