/*
 * Named effects fill in a parameter set and hand it through `addTween` to the runtime, which does
 * the animating. Fields that an effect leaves out keep the defaults of `TweenParameters`.
 */
#include "player/kit/Tween.h"

#include "player/kit/UXConstants.h"

namespace player {

void Tween::addTween(Target& target, const runtime::TweenParameters& parameters)
{
    runtime::addTween(target, parameters);
}

void Tween::fadeIn(Target& target, const Completion& onComplete)
{
    addTween(target, {.time = UXConstants::TOGGLE_TWEEN_TIME, .alpha = 1, .onComplete = onComplete});
}

void Tween::fadeOut(Target& target, const Completion& onComplete)
{
    // The same route as a fade of any length, here with the shared 0.25 seconds.
    fadeOutEffect(target, UXConstants::TOGGLE_TWEEN_TIME, onComplete);
}

void Tween::fadeOutEffect(Target& target, double fadeTime, const Completion& onComplete)
{
    // Only alpha is given a goal, so a caller that wants the target hidden or removed does that in
    // the completion.
    addTween(target, {.time = fadeTime, .alpha = 0, .onComplete = onComplete});
}

void Tween::slideEffect(Target& target, double finalX, double slideTime, const Completion& onComplete)
{
    addTween(target, {.time = slideTime, .x = finalX, .onComplete = onComplete});
}

void Tween::zoomEffect(
    Target& target, double zoomScale, double finalX, double finalY, double zoomTime, const Completion& onComplete)
{
    // Position and scale run in one tween, so they share one duration and one completion. The
    // single scale serves both axes, which scales them alike.
    addTween(target,
        {.time = zoomTime,
            .x = finalX,
            .y = finalY,
            .scaleX = zoomScale,
            .scaleY = zoomScale,
            .onComplete = onComplete});
}

void Tween::removeTweens(const Target& target)
{
    runtime::removeTweens(target);
}

} // namespace player
