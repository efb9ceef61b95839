#pragma once

#include "runtime/base/Event.h"

namespace runtime {

/// A capture listener hears an event on its way down to a descendant, and never at the target itself.
enum class Capture : bool { No, Yes };

/// A source of events. Dispatch is synchronous and nests. It keeps this object and the listener's
/// owner alive for the call, and a listener's exception reaches the caller.
///
/// After `dispatchEvent` returns, the dispatcher may be gone: see `shared`.
class EventDispatcher : public virtual Object {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    /// Higher priorities run first, equal ones in order of adding. Adding again changes nothing.
    void addEventListener(
        std::string_view type, const Listener& listener, Capture capture = Capture::No, int priority = 0);
    void removeEventListener(std::string_view type, const Listener& listener, Capture capture = Capture::No);
    bool hasEventListener(std::string_view type) const;

    /// False when a listener prevented the default. A listener may pass the event that it was given.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    /// A listener that dispatches what it hears on this object, as the same event.
    Listener relay();

protected:
    /// The next object up the path along which events are captured and bubble.
    virtual std::shared_ptr<EventDispatcher> eventParent() const { return nullptr; }

    /// For sources that have work to do only while somebody listens. Runs on every `addEventListener`.
    virtual void onListenerAdded(std::string_view /*type*/, const Listener&) {}

    /// Tells one listener alone, unless it has been removed: for news that the others have heard already.
    void dispatchEventTo(const Listener& listener, Event&& event);

private:
    struct Listeners;

    void deliver(Event& event, EventPhase phase);
    void dispatchAgain(Event& event) { dispatchEvent(event); }

    std::unique_ptr<Listeners> _listeners;
};

} // namespace runtime
