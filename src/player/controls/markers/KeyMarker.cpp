/*
 * Draws a marker as a box with a small square inside and a triangle below, laid out around x = 0
 * so that the view's x is the centre. A transparent block, added first and so behind the rest,
 * enlarges the pointer's target. `draw` places the visible parts whenever the base class commits a
 * change.
 */
#include "player/controls/markers/KeyMarker.h"

#include "player/kit/DPIcalculator.h"

namespace player {

using runtime::roundHalfUp;

namespace {

/// By how much the target for the pointer exceeds the box, in design pixels.
constexpr double EXTRA_HIT_WIDTH = 2;
constexpr double EXTRA_HIT_HEIGHT = 14;
constexpr double POINTER_GAP = 1;

} // namespace

void KeyMarker::onCreated()
{
    MarkerDisplay::onCreated();
    const double hitWidth = WIDTH() + DPIcalculator::adjustForDPI(EXTRA_HIT_WIDTH);
    const double hitHeight = HEIGHT() + DPIcalculator::adjustForDPI(EXTRA_HIT_HEIGHT);
    stretch(*addBlock(UXConstants::COLOUR_TRANSPARENT, 0), {roundHalfUp(-hitWidth / 2), 0, hitWidth, hitHeight});
    _background = addBlock(UXConstants::COLOUR_BLACK);
    _square = addBlock(UXConstants::COLOUR_WHITE);
    addChild(_pointer);
    applySize();
}

void KeyMarker::applySize()
{
    // The view chooses its own y here, because the strip's layout sets only x.
    setY(PADDING());
    setHeight(HEIGHT());
    setWidth(WIDTH());
}

void KeyMarker::draw()
{
    const double left = roundHalfUp(-width() / 2);
    stretch(*_background, {left, 0, width(), height()});
    _background->setTint(lit() ? UXConstants::COLOUR_WHITE : UXConstants::COLOUR_BLACK);

    const double side = BOXSIZE();
    // At a width of 15, a height of 17 and a side of 5, the square lies 5 from the left edge and 6
    // from the top.
    stretch(*_square, {left + roundHalfUp((width() - side) / 2), roundHalfUp((height() - side) / 2), side, side});
    _square->setTint(isHighlighted() ? UXConstants::COLOUR_BLACK : UXConstants::COLOUR_WHITE);

    drawPointer();
    _pointer->setX(left + (width() - POINTER_WIDTH()) / 2);
    _pointer->setY(height() + DPIcalculator::adjustForDPI(POINTER_GAP));
    _pointer->setAlpha(isHighlighted() ? 0 : 1);
    setAlpha(strength());
}

void KeyMarker::drawPointer()
{
    auto& graphics = _pointer->graphics();
    // Drawing happens again on each change, and without clearing, the triangles would pile up.
    graphics.clear();
    graphics.beginFill(UXConstants::COLOUR_BLACK);
    graphics.moveTo(0, 0);
    graphics.lineTo(POINTER_WIDTH(), 0);
    graphics.lineTo(POINTER_WIDTH() / 2.0, POINTER_HEIGHT());
    graphics.endFill();
}

} // namespace player
