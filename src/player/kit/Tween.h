#pragma once

#include "runtime/display/Tweens.h"

namespace player {

/// The player's animations. Times are in seconds, and the named effects are linear. A new tween of a
/// property replaces a running one, whose completion then never runs.
struct Tween {
    using Target = runtime::DisplayObject;
    using Completion = runtime::Callback<>;

    static void addTween(Target& target, const runtime::TweenParameters& parameters);
    static void fadeIn(Target& target, const Completion& onComplete = {});
    static void fadeOut(Target& target, const Completion& onComplete = {});
    static void fadeOutEffect(Target& target, double fadeTime, const Completion& onComplete = {});
    static void slideEffect(Target& target, double finalX, double slideTime, const Completion& onComplete = {});
    static void zoomEffect(Target& target, double zoomScale, double finalX, double finalY, double zoomTime,
        const Completion& onComplete = {});
    /// The target stays as it is, and no completion runs.
    static void removeTweens(const Target& target);
};

} // namespace player
