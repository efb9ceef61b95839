#pragma once

#include "runtime/base/Callback.h"

#include <string>
#include <string_view>

namespace runtime {

class EventDispatcher;

enum class Bubbles : bool { No, Yes };
enum class Cancelable : bool { No, Yes };
enum class EventPhase { Capturing, AtTarget, Bubbling };

/// Something that happened, named by a type text. Subclasses add their fields and name their types.
/// Events are values that live on the dispatching caller's stack.
class Event {
public:
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view COMPLETE = "complete";

    explicit Event(std::string_view type, Bubbles bubbles = Bubbles::No, Cancelable cancelable = Cancelable::No);
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event();

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    /// Where the event was dispatched, and whose listeners it is reaching now. Both are null outside a dispatch.
    EventDispatcher* target() const { return _journey.target; }
    EventDispatcher* currentTarget() const { return _journey.currentTarget; }
    EventPhase phase() const { return _journey.phase; }

    /// The remaining listeners of the current target still run.
    void stopPropagation() { _journey.stopped = true; }
    void stopImmediatePropagation() { _journey.stopped = _journey.stoppedAtOnce = true; }
    /// Does nothing unless the event is cancelable.
    void preventDefault() { _journey.prevented = _cancelable; }
    bool isDefaultPrevented() const { return _journey.prevented; }

private:
    friend class EventDispatcher;

    /// The state of one dispatch, set aside while the event is dispatched again inside it.
    struct Journey {
        EventDispatcher* target = nullptr;
        EventDispatcher* currentTarget = nullptr;
        EventPhase phase = EventPhase::AtTarget;
        bool stopped = false;
        bool stoppedAtOnce = false;
        bool prevented = false;
    };

    std::string _type;
    bool _bubbles;
    bool _cancelable;
    Journey _journey;
};

/// A failure. Like any other event, it is silent when nobody listens.
class ErrorEvent : public Event {
public:
    ErrorEvent(std::string_view type, std::string text);

    const std::string& text() const { return _text; }

private:
    std::string _text;
};

/// Takes nothing, or a reference to the class of event that it expects.
using Listener = Callback<Event&>;
using ListenerHandle = Handle<Event&>;

} // namespace runtime
