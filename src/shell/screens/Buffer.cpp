/*
 * Draws a ring of gradient segments once, then animates it with tweens. The ring is a child sprite
 * whose drawing is centred on its own origin, so turning it spins it in place while the outer
 * sprite stays still. show() starts a tween that renews itself, and hide() and destroy() end it by
 * removing the ring's tweens.
 */
#include "shell/screens/Buffer.h"

#include "runtime/display/Tweens.h"
#include "shell/utils/SimpleDPICalculator.h"

#include <cmath>
#include <numbers>

namespace shell {

namespace {

constexpr double DESIGN_SIZE = 60;
constexpr double DESIGN_THICKNESS = 10;
constexpr double TWEEN_TIME_S = 0.5;

/// How each segment's gradient is turned and moved, clockwise from the faintest.
constexpr struct {
    double radians;
    runtime::Point shift;
} GRADIENTS[] = {
    {1.25, {42, -29}},
    {1.9, {130, 46}},
    {2.4, {130, 174}},
    {3.2, {-31, -200}},
    {3.55, {48, -248}},
    {4.3, {50, -79}},
    {4.8, {30, -42}},
    {5.5, {28, 0}},
    {0.11, {0, -118}},
    {0.7, {50, -90}},
};
constexpr double GRADIENT_BOX_SIZE = 50;
constexpr double GRADIENT_END_RATIO = 70;
constexpr int SEGMENTS = std::size(GRADIENTS);
constexpr int STEPS_IN_AN_ARC = 20;

// Segment index covers one tenth of the circle and of the opacity range: index 0 spans -36 to 0
// degrees and fades from 0 to 0.1, index 9 spans 288 to 324 degrees and goes from 0.9 to 1.
void drawSegment(runtime::Graphics& graphics, int index, runtime::Colour colour, double inner, double outer)
{
    const auto& [radians, shift] = GRADIENTS[index];
    const double share = 1.0 / SEGMENTS;
    graphics.beginGradientFill({
        .stops = {{colour, index * share, 0}, {colour, (index + 1) * share, GRADIENT_END_RATIO}},
        .box = {shift.x, shift.y, GRADIENT_BOX_SIZE, GRADIENT_BOX_SIZE},
        .radians = radians,
    });

    // step is a double, so step / STEPS_IN_AN_ARC keeps its fraction; with integers every step but
    // the last would fall on the same point.
    const auto pointAt = [&](double radius, double step) {
        const double angle = 2 * std::numbers::pi * share * (index - 1 + step / STEPS_IN_AN_ARC);
        return runtime::Point{radius * std::cos(angle), radius * std::sin(angle)};
    };
    const auto lineTo = [&](runtime::Point point) { graphics.lineTo(point.x, point.y); };

    // The outline runs back along the inner arc, out and forward along the outer arc, then returns
    // to its start, which gives a closed band.
    const auto start = pointAt(inner, STEPS_IN_AN_ARC);
    graphics.moveTo(start.x, start.y);
    for (int step = STEPS_IN_AN_ARC - 1; step >= 0; --step)
        lineTo(pointAt(inner, step));
    for (int step = 0; step <= STEPS_IN_AN_ARC; ++step)
        lineTo(pointAt(outer, step));
    lineTo(start);
    graphics.endFill();
}

} // namespace

// The size is fixed here, so a later change of scale does not reach it.
Buffer::Buffer(runtime::Colour colour)
    : _colour(colour)
    , _size(SimpleDPICalculator::adjustForDPI(DESIGN_SIZE))
{
}

void Buffer::onCreated()
{
    Sprite::onCreated();
    // Alpha 0 keeps this square invisible.
    graphics().beginFill(0x00FF00, 0);
    graphics().drawRect(0, 0, _size, _size);
    graphics().endFill();

    // With unscaled sizes, 60 gives a radius of 30 and an inner radius of 20.
    const double radius = _size / 2;
    const double inner = std::trunc(radius - SimpleDPICalculator::adjustForDPI(DESIGN_THICKNESS));
    for (int index = 0; index < SEGMENTS; ++index)
        drawSegment(_ring->graphics(), index, _colour, inner, std::trunc(radius));
    _ring->setX(radius);
    _ring->setY(radius);
    addChild(_ring);
}

// Old tweens go first; otherwise a fade begun by hide() would go on, or a second rotation loop
// would join the first.
void Buffer::show()
{
    _ring->setAlpha(1);
    _ring->setVisible(true);
    removeTweens(*_ring);
    rotate();
}

// Each half turn starts the next from the current angle, until the tween is removed.
void Buffer::rotate()
{
    addTween(
        *_ring, {.time = TWEEN_TIME_S, .rotation = _ring->rotation() + 180, .onComplete = {this, &Buffer::rotate}});
}

// Removal must precede the fade, or it would take the fade away too.
void Buffer::hide()
{
    removeTweens(*_ring);
    addTween(*_ring, {.time = TWEEN_TIME_S, .alpha = 0});
}

void Buffer::destroy()
{
    removeTweens(*_ring);
    removeChild(_ring);
}

} // namespace shell
