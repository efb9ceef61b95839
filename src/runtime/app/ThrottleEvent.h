#pragma once

#include "runtime/base/Event.h"

namespace runtime {

/// The platform slows, pauses or resumes content that nobody is looking at. The desktop never does.
class ThrottleEvent : public Event {
public:
    static constexpr std::string_view THROTTLE = "throttle";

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
