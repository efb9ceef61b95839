#pragma once

#include "runtime/base/Callback.h"

#include <optional>

namespace runtime {

class DisplayObject;

enum class Transition { Linear, EaseOutQuad };

/// The end value of each property to animate.
struct TweenParameters {
    /// Seconds. With 0 or NaN the tween ends in the next frame.
    double time = 0;
    Transition transition = Transition::Linear;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<double> rotation;
    std::optional<double> alpha;
    Callback<> onComplete;
};

/// Moves the properties from their present values, once a frame, through the target's virtual setters.
/// A running tween gives up the properties that the new one names, and with them its completion.
/// A tween does not keep its target alive.
void addTween(DisplayObject& target, const TweenParameters& parameters);
/// The properties stay where they are, and no completion runs.
void removeTweens(const DisplayObject& target);

} // namespace runtime
