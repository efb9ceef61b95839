#pragma once

#include "player/kit/ObservableSprite.h"

namespace player {

/// The buffering spinner: a ring that turns once a second while it shows, and fades when it is hidden.
/// It starts hidden. Whenever it appears or is redrawn, it has the screen reader say so.
class Buffer final : public ObservableSprite {
public:
    /// The seconds of half a turn.
    static constexpr double ROTATION_TWEEN_TIME = 0.5;

    Buffer(double height, double width, double thickness, runtime::Colour colour);

    runtime::Colour colour() const { return _colour; }
    void setColour(runtime::Colour colour) { changeProperty(_colour, colour, _changedRing); }
    double thickness() const { return _thickness; }
    void setThickness(double thickness) { changeProperty(_thickness, thickness, _changedRing); }

    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;
    void show() override;
    void hide() override;

private:
    void draw();
    void turn();
    void removeHolder();
    void hideAtOnce() { ObservableSprite::hide(); }

    const double _initialHeight;
    const double _initialWidth;
    double _thickness;
    runtime::Colour _colour;
    bool _changedRing = false;
    /// The part that turns and fades. Null while nothing is drawn.
    std::shared_ptr<runtime::Sprite> _holder;
};

} // namespace player
