/*
 * Holds the state shared by marker views and turns it into drawing and tip events. Setters raise
 * change flags, and `commitProperties` answers them through the subclass's `applySize` and `draw`.
 * A shown tip is remembered in `_tipShows`, so that `destroy` can send the matching hide event. In
 * touch mode that event waits on a timer, which a newly shown tip or `destroy` cancels.
 */
#include "player/controls/markers/MarkerDisplay.h"

#include "player/controls/tooltips/TipEvents.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/records/Marker.h"

namespace player {

MarkerDisplay::MarkerDisplay(std::shared_ptr<const Marker> marker)
    : _marker(std::move(marker))
{
}

int MarkerDisplay::scaled(double designSize)
{
    // Drops the fraction: a scaled size of 21.25 becomes 21.
    return runtime::toInt32(DPIcalculator::adjustForDPI(designSize));
}

void MarkerDisplay::onCreated()
{
    BaseButton::onCreated();
    setEnableToolTip(false);
    setAccessibleProperties(caption());
}

void MarkerDisplay::destroy()
{
    // Listeners to the hide event may let go of the view, so this reference keeps it alive until
    // the method ends.
    const auto self = runtime::shared(this);
    _tipTimer.cancel();
    if (_tipShows)
        hideTip();
    // Set before the base class tears down, so that any highlight or unhighlight this sets off
    // does nothing.
    _destroyed = true;
    BaseButton::destroy();
}

std::string MarkerDisplay::caption() const
{
    return _marker->text && !_marker->text->empty() ? *_marker->text : _marker->type.value_or("");
}

bool MarkerDisplay::hasDescription() const
{
    return _marker->description && !_marker->description->empty();
}

std::string MarkerDisplay::tipText() const
{
    return hasDescription() ? *_marker->description : caption();
}

void MarkerDisplay::setX(double x)
{
    if (x == this->x())
        return;
    BaseButton::setX(x);
    // Highlighting again sends a new show event with the current `tipX`.
    if (isHighlighted())
        highlight();
}

void MarkerDisplay::highlight()
{
    if (!touchMode)
        highlightOnClick();
}

void MarkerDisplay::highlightOnClick()
{
    if (_destroyed)
        return;
    // The look changes even if there is no tip to show.
    setIsHighlighted(true);
    if (!canShowTip())
        return;
    _tipTimer.cancel();
    _tipShows = true;
    dispatchEvent(SeekTipEvent(SeekTipEvent::SHOW, tipText(), tipX(), false, showNeedle()));
}

void MarkerDisplay::unhighlight()
{
    if (_destroyed)
        return;
    setIsHighlighted(false);
    if (touchMode)
        _tipTimer.start(TOUCH_TIP_DELAY, {this, &MarkerDisplay::hideTip});
    else
        hideTip();
}

void MarkerDisplay::hideTip()
{
    _tipShows = false;
    dispatchEvent(SeekTipEvent(SeekTipEvent::HIDE));
}

void MarkerDisplay::onMouseClick()
{
    BaseButton::onMouseClick();
    const auto data = runtime::Value::record({{"marker_type", _marker->type}, {"start", _marker->start}});
    if (_marker->id && !_marker->id->empty())
        data.set("id", _marker->id);
    reportAction("marker", data);
}

void MarkerDisplay::commitProperties()
{
    // Sizes are applied first because `draw` reads them.
    if (_changedDPI)
        applySize();
    if (_changedLook || _changedHighlighted || _changedSize || _changedDPI) {
        // Cleared before drawing, so that a change raised during `draw` is kept for the next
        // commit.
        _changedLook = _changedHighlighted = false;
        draw();
    }
    BaseButton::commitProperties();
}

std::shared_ptr<runtime::Shape> MarkerDisplay::addBlock(runtime::Colour colour, double alpha)
{
    auto block = GraphicsUtil::getRectShape(1, 1, colour);
    block->setAlpha(alpha);
    addChild(block);
    return block;
}

void MarkerDisplay::stretch(runtime::Shape& block, const runtime::Rectangle& area)
{
    block.setX(area.x);
    block.setY(area.y);
    block.setWidth(area.width);
    block.setHeight(area.height);
}

} // namespace player
