#pragma once

#include "runtime/base/Event.h"
#include "runtime/base/Number.h"

namespace runtime {
class DisplayObject;
}

namespace player {

/// Bubbles from the seek bar or a marker to the controls panel, which owns the tip that they share.
class SeekTipEvent final : public runtime::Event {
public:
    static constexpr std::string_view SHOW = "seekTipEvent.show";
    static constexpr std::string_view HIDE = "seekTipEvent.hide";

    explicit SeekTipEvent(std::string_view type, std::string text = {}, double x = runtime::NaN, bool isTime = false,
        bool showNeedle = false);

    const std::string text;
    /// Where the tip points, in the coordinates of the bar.
    const double x;
    const bool isTime;
    /// Whether that point is also marked on the track.
    const bool showNeedle;
};

/// On the bus: a tip was pressed.
class TooltipMouseEvent final : public runtime::Event {
public:
    static constexpr std::string_view CLICK = "TooltipMouseEvent_CLICK";

    explicit TooltipMouseEvent(std::shared_ptr<runtime::DisplayObject> triggeredBy);

    /// What the tip was shown for; null for nothing, and once that is gone.
    const std::shared_ptr<runtime::DisplayObject> triggeredBy;
};

} // namespace player
