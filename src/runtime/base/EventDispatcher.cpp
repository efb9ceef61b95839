/*
 * Sends an event along a chain of parents and runs the listeners for its type. `dispatchEvent`
 * fixes the path, then calls `deliver` on the ancestors from the outermost inwards, on the target,
 * and back outwards if the event bubbles. The event's `Journey` carries the target, the phase and
 * the stop flags between these steps. Capturing listeners live in a map of their own, which the
 * target does not consult.
 */
#include "runtime/base/EventDispatcher.h"

#include "runtime/base/CallbackList.h"
#include "runtime/base/ScopeExit.h"

#include <map>
#include <ranges>

namespace runtime {

struct EventDispatcher::Listeners {
    using ByType = std::map<std::string, CallbackList<Event&>, std::less<>>;

    ByType& of(Capture capture) { return capture == Capture::Yes ? capturing : ordinary; }

    CallbackList<Event&>* find(std::string_view type, Capture capture)
    {
        const auto found = of(capture).find(type);
        return found == of(capture).end() ? nullptr : &found->second;
    }

    ByType ordinary;
    ByType capturing;
};

EventDispatcher::EventDispatcher()
    : _listeners(std::make_unique<Listeners>())
{
}

// Defined here because `Listeners` is incomplete in the header, and the unique pointer needs the
// whole type to delete it.
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener, Capture capture, int priority)
{
    _listeners->of(capture)[std::string(type)].add(listener, priority);
    onListenerAdded(type, listener);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener, Capture capture)
{
    if (auto* list = _listeners->find(type, capture))
        list->remove(listener);
}

bool EventDispatcher::hasEventListener(std::string_view type) const
{
    const auto heard = [&](Capture capture) {
        const auto* list = _listeners->find(type, capture);
        // A list stays in the map after its last listener has gone, so finding one is not enough.
        return list && !list->empty();
    };
    return heard(Capture::No) || heard(Capture::Yes);
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    // Keeps this object alive if a listener drops the last other reference to it.
    const auto self = shared_from_this();

    // The path is fixed at the start, whatever listeners do to the tree.
    std::vector<std::shared_ptr<EventDispatcher>> ancestors;
    for (auto ancestor = eventParent(); ancestor; ancestor = ancestor->eventParent())
        ancestors.push_back(ancestor);

    // A relayed event is already on a journey. That state is set aside, so this dispatch starts
    // with clear flags, and is put back on leaving, even by an exception.
    const auto outerJourney = std::exchange(event._journey, {.target = this});
    const ScopeExit resumeOuterJourney([&] { event._journey = outerJourney; });

    // The path is stored nearest first. For a button in a panel in a window, the order is window,
    // panel, button, and then panel, window for a bubbling event.
    for (const auto& ancestor : std::views::reverse(ancestors))
        ancestor->deliver(event, EventPhase::Capturing);
    deliver(event, EventPhase::AtTarget);
    if (event.bubbles()) {
        for (const auto& ancestor : ancestors)
            ancestor->deliver(event, EventPhase::Bubbling);
    }
    // Read before the outer journey is put back, so the answer concerns this dispatch alone.
    return !event.isDefaultPrevented();
}

void EventDispatcher::dispatchEventTo(const Listener& listener, Event&& event)
{
    const auto* list = _listeners->find(event.type(), Capture::No);
    if (!list || !list->contains(listener))
        return;
    const auto self = shared_from_this();
    event._journey = {.target = this, .currentTarget = this};
    listener(event);
}

Listener EventDispatcher::relay()
{
    // Made from an object and a method, so each call gives an equal listener, and a fresh one can
    // be used to remove an earlier one.
    return {this, &EventDispatcher::dispatchAgain};
}

void EventDispatcher::deliver(Event& event, EventPhase phase)
{
    const auto* list = _listeners->find(event.type(), phase == EventPhase::Capturing ? Capture::Yes : Capture::No);
    // Asked once per list, so `stopPropagation` lets the rest of the current list run and silences
    // the later ones.
    if (!list || event._journey.stopped)
        return;

    event._journey.currentTarget = this;
    event._journey.phase = phase;
    list->forEach([&](const Listener& listener) {
        listener(event);
        // Asked after each listener, so `stopImmediatePropagation` ends the list at once.
        return !event._journey.stoppedAtOnce;
    });
}

} // namespace runtime
