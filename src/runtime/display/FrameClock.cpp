/*
 * Runs frames on the current loop while nodes or presenters wait for them. `enrol` and
 * `presentLater` add to a list and arm the clock; the frame then sends its events, calls the
 * presenters and arms again if either list still has entries.
 */
#include "runtime/display/FrameClock.h"

#include "runtime/base/Loop.h"
#include "runtime/base/ScopeExit.h"
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace runtime {

FrameClock& FrameClock::instance()
{
    static FrameClock clock;
    return clock;
}

Milliseconds FrameClock::nextFrameTime()
{
    // Keeps the time of a frame from rounding down into the frame before it.
    constexpr double SLACK = 1e-6;
    // At 20 ms this gives frame 1, so the next is at 33.33 ms. A run at 33.33333 ms counts as
    // frame 2 thanks to the slack, and the next is at 50 ms.
    const double frame = std::floor(Loop::current().now().count() * FRAMES_PER_SECOND / 1000 + SLACK);
    return Milliseconds((frame + 1) * 1000 / FRAMES_PER_SECOND);
}

void FrameClock::enrol(DisplayObject& node)
{
    if (std::ranges::none_of(_nodes, [&](const auto& enrolled) { return enrolled.lock().get() == &node; }))
        _nodes.push_back(weak(&node));
    arm();
}

void FrameClock::presentLater(const Callback<>& present)
{
    if (std::ranges::none_of(_presenters, [&](const auto& waiting) { return waiting == present; }))
        _presenters.push_back(present);
    arm();
}

void FrameClock::arm()
{
    if (!_armed.expired())
        return;
    const auto token = std::make_shared<bool>();
    _armed = token;
    // The second hop lets the timers and the input of the same moment go first.
    Loop::current().schedule(nextFrameTime(), [this, token] { Loop::current().post([this, token] { runFrame(); }); });
}

void FrameClock::runFrame()
{
    const ScopeExit goOn([this] { armIfWanted(); });
    broadcast(FrameEvent::START);
    broadcast(FrameEvent::END);
    // The list is emptied first, so a presenter that asks again waits for the next frame.
    for (const auto& present : std::exchange(_presenters, {}))
        present();
}

void FrameClock::broadcast(std::string_view type)
{
    // Walks a copy, since a listener may enrol further nodes.
    for (const auto& enrolled : std::vector(_nodes)) {
        if (const auto node = enrolled.lock(); node && node->hasEventListener(type))
            node->dispatchEvent(FrameEvent(type));
    }
}

void FrameClock::armIfWanted()
{
    std::erase_if(_nodes, [](const auto& enrolled) {
        const auto node = enrolled.lock();
        return !node || !(node->hasEventListener(FrameEvent::START) || node->hasEventListener(FrameEvent::END));
    });
    // The running task may still hold the token, and `arm` would then take the clock for armed.
    _armed.reset();
    if (!_nodes.empty() || !_presenters.empty())
        arm();
}

} // namespace runtime
