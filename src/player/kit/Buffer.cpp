/*
 * Draws a ring of gradient segments and keeps it turning while the spinner shows. The ring lives
 * in a child, the holder, which `show` draws if there is none and `hide` fades out before the
 * spinner itself is hidden. A change of size, position, colour or thickness discards the holder in
 * `commitProperties`. Turning is a chain of half-turn tweens, so whatever ends the display must
 * also remove the holder's tweens.
 */
#include "player/kit/Buffer.h"

#include "player/kit/AccessibilityEvents.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/Tween.h"
#include "player/kit/UXConstants.h"
#include "player/texts/Copy.h"

#include <cmath>
#include <numbers>

namespace player {

namespace {

/// The angle of a segment's gradient, and the corner of its box.
struct Shading {
    double radians;
    double x;
    double y;
};

// The entries are in drawing order, from the faintest segment to the most opaque. Their number
// sets the arc and alpha step below: ten give 36 degrees and 0.1 each.
constexpr std::array<Shading, 10> SEGMENTS{{
    {1.25, 42, -29},
    {1.9, 130, 46},
    {2.4, 130, 174},
    {3.2, -31, -200},
    {3.55, 48, -248},
    {4.3, 50, -79},
    {4.8, 30, -42},
    {5.5, 28, 0},
    {0.11, 0, -118},
    {0.7, 50, -90},
}};
constexpr double SEGMENT_RADIANS = 2 * std::numbers::pi / SEGMENTS.size();
constexpr double ALPHA_PER_SEGMENT = 1.0 / SEGMENTS.size();
constexpr int STEPS_PER_ARC = 20;
constexpr double GRADIENT_BOX_SIZE = 50;
constexpr double GRADIENT_END_RATIO = 70;

runtime::LinearGradient gradientOf(int segment, runtime::Colour colour)
{
    const auto& shading = SEGMENTS[segment];
    // Each segment ends at the alpha where the next begins, so the fade runs on round the ring:
    // segment 3 goes from 0.3 to 0.4, and segment 9 ends at 1.
    return {
        .stops = {{colour, segment * ALPHA_PER_SEGMENT, 0},
            {colour, (segment + 1) * ALPHA_PER_SEGMENT, GRADIENT_END_RATIO}},
        .box = {shading.x, shading.y, GRADIENT_BOX_SIZE, GRADIENT_BOX_SIZE},
        .radians = shading.radians,
    };
}

runtime::Path outlineOf(int segment, double innerRadius, double outerRadius)
{
    // Two smoothed edges that only touch let the background through, and the more so the more opaque
    // they are. This many pixels of overlap make up for it.
    const double overlap = std::pow(segment * ALPHA_PER_SEGMENT, 2) / 2;
    const auto at = [segment, overlap](double radius, double step) {
        // Only the leading edge, step 0, is moved back. Dividing pixels by the radius gives an
        // angle, so the overlap is equally wide at both rims: segment 9 overlaps by 0.405 pixels,
        // about 0.02 radians at radius 20. A radius of zero skips the division.
        const double lead = step == 0 && radius > 0 ? overlap / radius : 0;
        const double angle = (segment - 1 + step / STEPS_PER_ARC) * SEGMENT_RADIANS - lead;
        return runtime::Point{radius * std::cos(angle), radius * std::sin(angle)};
    };
    runtime::Path outline;
    // The inner arc is traced backwards and the outer one forwards, so the outline goes round the
    // segment without crossing itself.
    outline.moveTo(at(innerRadius, STEPS_PER_ARC));
    for (int step = STEPS_PER_ARC - 1; step >= 0; --step)
        outline.lineTo(at(innerRadius, step));
    for (int step = 0; step <= STEPS_PER_ARC; ++step)
        outline.lineTo(at(outerRadius, step));
    outline.close();
    return outline;
}

} // namespace

Buffer::Buffer(double height, double width, double thickness, runtime::Colour colour)
    : _initialHeight(height)
    , _initialWidth(width)
    , _thickness(thickness)
    , _colour(colour)
{
}

void Buffer::onCreated()
{
    ObservableSprite::onCreated();
    _changedSize = true;
    // Set directly, because `hide` returns early while there is no holder.
    setVisible(false);
    setWidth(_initialWidth);
    setHeight(_initialHeight);
}

void Buffer::destroy()
{
    ObservableSprite::destroy();
    removeHolder();
    graphics().clear();
}

void Buffer::commitProperties()
{
    // The exchange stands first so that it always runs. After a size change, the short circuit
    // would skip it and leave the flag set for the next commit.
    if (std::exchange(_changedRing, false) || _changedSize || _changedPosition) {
        removeHolder();
        if (visible())
            show();
    }
    ObservableSprite::commitProperties();
}

void Buffer::show()
{
    ObservableSprite::show();
    if (!_holder)
        draw();
    // The spinner may be fading or already turning. Stopping both keeps an old fade from hiding it
    // later and a second chain of turns from starting.
    Tween::removeTweens(*_holder);
    _holder->setAlpha(1);
    turn();
    dispatchEvent(ScreenReaderAlertEvent(ScreenReaderAlertEvent::SAY_ALERT, Copy::audioToolTipBuffering()));
}

void Buffer::hide()
{
    if (!_holder)
        return;
    // This ends the turning too, so the ring fades standing still.
    Tween::removeTweens(*_holder);
    Tween::fadeOut(*_holder, {this, &Buffer::hideAtOnce});
}

void Buffer::draw()
{
    GraphicsUtil::fillSprite(*this, width(), height(), UXConstants::COLOUR_TRANSPARENT, 0);

    // Both radii come from the width alone, so the ring stays round whatever the height. With
    // width 45 and thickness 6 they are 22 and 16.
    const double outerRadius = std::trunc(width() / 2);
    const double innerRadius = std::trunc(width() / 2 - _thickness);
    _holder = runtime::make<runtime::Sprite>();
    for (int segment = 0; segment < std::ssize(SEGMENTS); ++segment) {
        _holder->graphics().beginGradientFill(gradientOf(segment, _colour));
        _holder->graphics().drawPath(outlineOf(segment, innerRadius, outerRadius));
        _holder->graphics().endFill();
    }
    // The segments are drawn around the holder's origin, so placing that at the centre makes the
    // ring turn about its own middle.
    _holder->setX(width() / 2);
    _holder->setY(height() / 2);
    addChild(_holder);
}

void Buffer::turn()
{
    // Counted from the present angle, so a turn that was cut short resumes without a jump.
    Tween::addTween(*_holder,
        {.time = ROTATION_TWEEN_TIME, .rotation = _holder->rotation() + 180, .onComplete = {this, &Buffer::turn}});
}

void Buffer::removeHolder()
{
    // The field is emptied before anything else runs, so code called from here finds no holder,
    // while the local pointer keeps it alive until it is removed.
    if (const auto holder = std::exchange(_holder, nullptr)) {
        Tween::removeTweens(*holder);
        hideAtOnce();
        removeChild(holder);
    }
}

} // namespace player
