#pragma once

#include "runtime/base/Event.h"

namespace runtime {

/// A node's place in the tree changed. The two removal events come while it is still in place.
class TreeEvent final : public Event {
public:
    /// On the node that got or loses a parent; they bubble.
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view REMOVED = "removed";
    /// On that node and then on each of its descendants.
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";

    using Event::Event;
};

/// Comes 60 times a second to every node that listens, on the stage or not. Listening keeps the loop awake.
class FrameEvent final : public Event {
public:
    static constexpr std::string_view START = "frameStart";
    /// After the frame's input, timers and tweens, and before it is painted.
    static constexpr std::string_view END = "frameEnd";

    using Event::Event;
};

/// Sent to each node on the stage when a platform slows the app down, and when that ends. The desktop never does.
class ThrottleEvent final : public Event {
public:
    static constexpr std::string_view THROTTLE = "throttle";

    static constexpr std::string_view STATE_THROTTLE = "throttle";
    static constexpr std::string_view STATE_RESUME = "resume";

    explicit ThrottleEvent(std::string_view state)
        : Event(THROTTLE)
        , _state(state)
    {
    }

    const std::string& state() const { return _state; }

private:
    std::string _state;
};

} // namespace runtime
