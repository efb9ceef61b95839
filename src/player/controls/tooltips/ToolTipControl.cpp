/*
 * Shows one tip for whichever control asks, and places it above, below or beside that control. A
 * request from a new control lays the tip out at once, but the tip joins the container only when
 * the timer fires. Hiding takes it out again, forgets the control and stops the timer, so the next
 * request counts as new.
 */
#include "player/controls/tooltips/ToolTipControl.h"

#include "player/controls/tooltips/ToolTip.h"
#include "player/kit/Control.h"
#include "player/kit/IAccessibleComponent.h"
#include "player/kit/UXConstants.h"
#include "player/records/DisplayInfoVO.h"

#include <algorithm>

namespace player {

using runtime::Container;
using runtime::Point;
using runtime::roundHalfUp;

namespace {

/// Pixels between the tip and the sides of the display.
constexpr double EDGE_MARGIN = 2;
/// In touch buttons: a display that is no higher has no room under a control either.
constexpr int LOW_DISPLAY_HEIGHT = 4;

/// By what the views have been told, which may be ahead of the screen.
bool isHidden(std::shared_ptr<Container> node)
{
    // The climb stops at the first invisible node. It reaches null only if the node and all its
    // ancestors are visible.
    while (node && node->visible())
        node = node->parent();
    return node != nullptr;
}

} // namespace

ToolTipControl::ToolTipControl(
    std::shared_ptr<Container> container, std::shared_ptr<ToolTip> tip, runtime::Milliseconds delay)
    : _container(std::move(container))
    , _tip(std::move(tip))
    , _delay(delay)
{
}

void ToolTipControl::destroy()
{
    // Hiding comes first, since it needs both the container and the tip. Later calls to
    // showToolTip find no tip and end in hideToolTip, which copes without a container.
    hideToolTip();
    _container = nullptr;
    _tip = nullptr;
}

void ToolTipControl::showToolTip(const std::shared_ptr<IAccessibleComponent>& component, std::string_view text)
{
    if (!_tip || text.empty() || !component || !component->enableToolTip())
        return hideToolTip();

    const auto control = component->displayObject();
    const bool isCurrent = component == _component.lock();
    // The same control with the same text falls through all branches while it is visible, so the
    // tip or its countdown carries on undisturbed.
    if (isCurrent && _tip->name() != text) {
        layOut(*control, text);
    } else if (isHidden(control)) {
        hideToolTip();
    } else if (!isCurrent) {
        _component = component;
        layOut(*control, text);
        _timer.start(_delay, {this, &ToolTipControl::reveal});
    }
}

void ToolTipControl::hideToolTip()
{
    if (_container)
        _container->removeChild(_tip);
    _component.reset();
    _timer.cancel();
}

void ToolTipControl::reveal()
{
    // The control may have died during the delay, as it is held only weakly.
    if (_component.expired())
        return hideToolTip();
    _container->addChild(_tip);
}

void ToolTipControl::layOut(const Container& control, std::string_view text)
{
    _tip->set(text);
    // The middle of the control's top edge, in stage coordinates. They serve as the tip's own
    // because the container lies at the stage's origin.
    const Point anchor = control.localToStage({control.width() / 2, 0});
    placeAbove(anchor);
    if (!_displayInfo)
        return;
    if (_tip->y() < 0 && _displayInfo->mediaHeight > LOW_DISPLAY_HEIGHT * UXConstants::BUTTON_SIZE_TOUCH())
        placeBelow(anchor.y + control.height());
    else if (control.name() == Control::CLOSE_GUIDANCE_WARNING)
        placeBeside(control);
}

double ToolTipControl::room() const
{
    // A tip that juts out of the layer would count in its width.
    const bool wasShown = _container->contains(_tip);
    _container->removeChild(_tip);
    const double width = _container->width();
    if (wasShown)
        _container->addChild(_tip);
    return width;
}

void ToolTipControl::placeAbove(Point anchor)
{
    const double centred = anchor.x - _tip->width() / 2;
    // With a room of 400 and a tip of 100, an anchor at 30 gives -20 and becomes 2, and one at 390
    // gives 340 and becomes 298. The right limit is applied last, so a tip that is too wide juts
    // out on the left.
    _tip->setX(roundHalfUp(std::min(std::max(centred, EDGE_MARGIN), room() - EDGE_MARGIN - _tip->width())));
    // An earlier placement may have left the triangle turned. placeBelow and placeBeside rely on
    // starting from this upright state.
    _tip->triangleShape().setRotation(0);
    _tip->positionTriangle(roundHalfUp(anchor.x));
    _tip->setY(roundHalfUp(anchor.y - _tip->height()));
}

void ToolTipControl::placeBelow(double controlBottom)
{
    auto& triangle = _tip->triangleShape();
    _tip->setY(controlBottom + _tip->triangleHeight());
    triangle.setRotation(180);
    // Turning by 180 degrees swings the triangle to the left of and above its origin. Moving it
    // right by its width restores the span it had, and y 0 stands it on top of the body.
    triangle.setX(triangle.x() + triangle.width());
    triangle.setY(0);
}

void ToolTipControl::placeBeside(const Container& control)
{
    auto& triangle = _tip->triangleShape();
    // This must be worked out before the turn, which swaps the triangle's width and height. For a
    // body of 30 and a triangle of 12 by 6, it is (36 + 6) / 2 = 21; the turned triangle reaches
    // up from there to 9, centred on 15.
    triangle.setY((_tip->height() + _tip->triangleHeight()) / 2);
    triangle.setRotation(-90);
    triangle.setX(_tip->width());

    const Point corner = control.localToStage({0, 0});
    _tip->setX(corner.x - _tip->width());
    _tip->setY(corner.y + (control.height() - ToolTip::TRIANGLE_SIZE()) / 2);
}

} // namespace player
