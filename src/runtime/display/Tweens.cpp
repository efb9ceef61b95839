/*
 * Moves properties of display nodes from the values they have when a tween is added to given end
 * values, one step at each frame's start. addTween first takes the named properties away from
 * running tweens of the same node, then records the start values and hands the tween to the one
 * Animator. An empty target is the shared sign that a tween is over, whether it finished, was
 * removed or lost its node; the animator sweeps such tweens out after each round of steps.
 */
#include "runtime/display/Tweens.h"

#include "runtime/base/Loop.h"
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

struct Property {
    std::optional<double> TweenParameters::* end;
    double (DisplayObject::*read)() const;
    void (DisplayObject::*write)(double);
};

// Starting, stepping and giving up all walk this table, so a property of TweenParameters is
// animated only if it has an entry here.
constexpr std::array PROPERTIES{
    Property{&TweenParameters::x, &DisplayObject::x, &DisplayObject::setX},
    Property{&TweenParameters::y, &DisplayObject::y, &DisplayObject::setY},
    Property{&TweenParameters::width, &DisplayObject::width, &DisplayObject::setWidth},
    Property{&TweenParameters::height, &DisplayObject::height, &DisplayObject::setHeight},
    Property{&TweenParameters::scaleX, &DisplayObject::scaleX, &DisplayObject::setScaleX},
    Property{&TweenParameters::scaleY, &DisplayObject::scaleY, &DisplayObject::setScaleY},
    Property{&TweenParameters::rotation, &DisplayObject::rotation, &DisplayObject::setRotation},
    Property{&TweenParameters::alpha, &DisplayObject::alpha, &DisplayObject::setAlpha},
};

struct Tween {
    bool moves(const DisplayObject& node) const { return target.lock().get() == &node; }

    /// From 0 to 1.
    double progress() const
    {
        // A tween that lasts a whole number of frames must not miss its last one by rounding.
        constexpr Seconds SLACK = 1ns;
        const Seconds elapsed = Loop::current().now() - startTime;
        // With a time of 0.5, an elapsed 0.4999999999 already counts as the end. A time of 0 or
        // NaN makes the comparison false, which gives 1 without a division.
        return (elapsed + SLACK).count() < goal.time ? elapsed.count() / goal.time : 1;
    }

    void giveUp(const TweenParameters& taken)
    {
        const auto isKept = [this](const Property& property) { return (goal.*property.end).has_value(); };
        for (const auto& property : PROPERTIES) {
            // If this tween moves x and y and the new one names x, y runs on to its end, but the
            // completion is gone.
            if (taken.*property.end && isKept(property)) {
                (goal.*property.end).reset();
                goal.onComplete = {};
            }
        }
        // A tween that has a completion and no properties is kept, and works as a plain delay.
        if (!goal.onComplete && std::ranges::none_of(PROPERTIES, isKept))
            target.reset();
    }

    void step()
    {
        const double share = progress();
        // Easing out starts fast and slows down: at half the time, 0.5 * 1.5 = 0.75 of the way is
        // done.
        const double eased = goal.transition == Transition::EaseOutQuad ? share * (2 - share) : share;
        // A setter may remove or replace this very tween, so each step looks afresh.
        for (const auto& property : PROPERTIES) {
            const auto node = target.lock();
            // The last step writes the end value itself, free of rounding. `start` holds a value
            // wherever `goal` does, since addTween fills both and giveUp only clears the goal.
            if (const auto end = goal.*property.end; node && end)
                (*node.*property.write)(share == 1 ? *end : std::lerp(*(start.*property.end), *end, eased));
        }
        if (share < 1)
            return;
        // The target is cleared before the completion runs, so a tween added there for the same
        // node no longer meets this one. If a setter removed the tween during the last step, the
        // lock fails and no completion runs.
        if (const auto node = std::exchange(target, {}).lock())
            goal.onComplete();
    }

    /// Empty once the tween is over.
    std::weak_ptr<DisplayObject> target;
    TweenParameters goal;
    TweenParameters start;
    Milliseconds startTime;
};

/// A node that is never shown: it is one only to hear the frames, while there are tweens.
class Animator final : public DisplayObject {
public:
    static Animator& instance()
    {
        static const auto animator = make<Animator>();
        return *animator;
    }

    void add(Tween tween)
    {
        _tweens.push_back(std::make_shared<Tween>(std::move(tween)));
        addEventListener(FrameEvent::START, {this, &Animator::step});
    }

    const std::vector<std::shared_ptr<Tween>>& tweens() const { return _tweens; }

private:
    void step()
    {
        // Walks a copy, because setters and completions may call addTween, which grows the list.
        // Tweens added meanwhile take their first step in a later round.
        for (const auto& tween : std::vector(_tweens))
            tween->step();
        std::erase_if(_tweens, [](const auto& tween) { return tween->target.expired(); });
        if (_tweens.empty())
            removeEventListener(FrameEvent::START, {this, &Animator::step});
    }

    std::vector<std::shared_ptr<Tween>> _tweens;
};

} // namespace

void addTween(DisplayObject& target, const TweenParameters& parameters)
{
    // Has to come before the new tween is added, or it would give up its own properties.
    for (const auto& running : Animator::instance().tweens()) {
        if (running->moves(target))
            running->giveUp(parameters);
    }

    Tween tween{.target = weak(&target), .goal = parameters, .startTime = Loop::current().now()};
    for (const auto& property : PROPERTIES) {
        // Reads the value as it is now, even halfway through a replaced tween, so the motion goes
        // on without a jump.
        if (parameters.*property.end)
            tween.start.*property.end = (target.*property.read)();
    }
    Animator::instance().add(std::move(tween));
}

void removeTweens(const DisplayObject& target)
{
    for (const auto& running : Animator::instance().tweens()) {
        if (running->moves(target))
            running->target.reset();
    }
}

} // namespace runtime
