/*
 * Keeps a record of each listener registered through it, because the source needs the same type,
 * listener and capture to remove one. The source is locked afresh for each call; once it is gone,
 * add stores nothing and the removals only drop records.
 */
#include "core/EventHandler.h"

namespace core {

EventHandler::EventHandler(std::weak_ptr<runtime::EventDispatcher> dispatcher)
    : _dispatcher(std::move(dispatcher))
{
}

EventHandler& EventHandler::operator=(EventHandler&& other) noexcept
{
    // Must come before the moves: the old records belong to the old _dispatcher and could not be
    // released once it is overwritten.
    removeAllListeners();
    _dispatcher = std::move(other._dispatcher);
    _subscriptions = std::move(other._subscriptions);
    return *this;
}

EventHandler::~EventHandler()
{
    removeAllListeners();
}

void EventHandler::add(std::string_view type, const runtime::Listener& listener, runtime::Capture capture, int priority)
{
    if (const auto source = dispatcher()) {
        _subscriptions.push_back({std::string(type), listener, capture});
        source->addEventListener(type, listener, capture, priority);
    }
}

void EventHandler::remove(std::string_view type, const runtime::Listener& listener, runtime::Capture capture)
{
    // Priority takes no part in the match. Without a matching record the source is not asked, so a
    // listener registered by other means stays.
    const auto dropped = std::erase_if(_subscriptions, [&](const Subscription& subscription) {
        return subscription.type == type && subscription.listener == listener && subscription.capture == capture;
    });
    if (const auto source = dispatcher(); source && dropped > 0)
        source->removeEventListener(type, listener, capture);
}

void EventHandler::removeAllListeners()
{
    // Emptied before the source is called, so the loop walks a list that no other call can change.
    const auto subscriptions = std::exchange(_subscriptions, {});
    if (const auto source = dispatcher()) {
        for (const auto& subscription : subscriptions)
            source->removeEventListener(subscription.type, subscription.listener, subscription.capture);
    }
}

void EventHandler::removeAllHandlers(std::vector<EventHandler>& handlers)
{
    for (auto& handler : std::exchange(handlers, {}))
        handler.removeAllListeners();
}

} // namespace core
