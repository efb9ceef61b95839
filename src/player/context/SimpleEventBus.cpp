#include "player/context/SimpleEventBus.h"

#include "core/EventHandler.h"
#include "runtime/base/CallbackList.h"

#include <algorithm>
#include <map>

namespace player {

using runtime::Event;
using runtime::EventDispatcher;
using runtime::Listener;

namespace {

struct Forwarding {
    std::string type;
    core::EventHandler subscription;
};

struct Bus {
    runtime::CallbackList<Event&>* listenersOf(std::string_view type)
    {
        const auto found = listeners.find(type);
        return found == listeners.end() ? nullptr : &found->second;
    }

    auto findForwarding(const EventDispatcher& source, std::string_view type)
    {
        return std::find_if(forwardings.begin(), forwardings.end(), [&](const Forwarding& forwarding) {
            return forwarding.type == type && forwarding.subscription.dispatcher().get() == &source;
        });
    }

    std::map<std::string, runtime::CallbackList<Event&>, std::less<>> listeners;
    std::vector<Forwarding> forwardings;
    runtime::ListenerHandle forwarder{[](Event& event) { SimpleEventBus::dispatchEvent(event); }};
};

Bus& bus()
{
    static Bus bus;
    return bus;
}

} // namespace

bool SimpleEventBus::addEventListener(std::string_view type, const Listener& listener)
{
    return bus().listeners[std::string(type)].add(listener);
}

void SimpleEventBus::removeEventListener(std::string_view type, const Listener& listener)
{
    if (auto* listeners = bus().listenersOf(type))
        listeners->remove(listener);
}

bool SimpleEventBus::hasEventListener(std::string_view type, const Listener& listener)
{
    const auto* listeners = bus().listenersOf(type);
    return listeners && listeners->contains(listener);
}

void SimpleEventBus::dispatchEvent(Event& event)
{
    if (const auto* listeners = bus().listenersOf(event.type()))
        (*listeners)(event);
}

void SimpleEventBus::addRedispatchEventListener(EventDispatcher& source, std::string_view type)
{
    if (hasRedispatchEventListener(source, type))
        return;
    std::erase_if(bus().forwardings, [](const Forwarding& old) { return !old.subscription.dispatcher(); });

    core::EventHandler subscription(runtime::weak(&source));
    subscription.add(type, bus().forwarder);
    bus().forwardings.push_back({std::string(type), std::move(subscription)});
}

void SimpleEventBus::removeRedispatchEventListener(EventDispatcher& source, std::string_view type)
{
    if (const auto found = bus().findForwarding(source, type); found != bus().forwardings.end())
        bus().forwardings.erase(found);
}

bool SimpleEventBus::hasRedispatchEventListener(const EventDispatcher& source, std::string_view type)
{
    return bus().findForwarding(source, type) != bus().forwardings.end();
}

void SimpleEventBus::destroy()
{
    bus().forwardings.clear();
    bus().listeners.clear();
}

} // namespace player
