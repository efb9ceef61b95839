/*
 * Builds the two tooltip events: the seek tip's bubbles and can be cancelled, while the press
 * event hands its base nothing but the type.
 */
#include "player/controls/tooltips/TipEvents.h"

namespace player {

SeekTipEvent::SeekTipEvent(std::string_view type, std::string text, double x, bool isTime, bool showNeedle)
    : Event(type, runtime::Bubbles::Yes, runtime::Cancelable::Yes)
    , text(std::move(text))
    , x(x)
    , isTime(isTime)
    , showNeedle(showNeedle)
{
}

TooltipMouseEvent::TooltipMouseEvent(std::shared_ptr<runtime::DisplayObject> triggeredBy)
    : Event(CLICK)
    , triggeredBy(std::move(triggeredBy))
{
}

} // namespace player
