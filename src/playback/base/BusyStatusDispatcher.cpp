/*
 * Turns a changing list of wait reasons into one pair of buffering events. Each method changes the
 * list before it announces, and the events go to a dispatcher held weakly, so they are dropped
 * once it is gone.
 */
#include "playback/base/BusyStatusDispatcher.h"

#include "playback/base/DorvakBaseEvents.h"

namespace playback {

BusyStatusDispatcher::BusyStatusDispatcher(std::weak_ptr<runtime::EventDispatcher> dispatcher)
    : _dispatcher(std::move(dispatcher))
{
}

void BusyStatusDispatcher::addBusyStatusReason(std::string_view reason)
{
    // Duplicates are kept, so adding the same reason twice makes the size 2 and announces nothing
    // more.
    _reasons.emplace_back(reason);
    if (_reasons.size() == 1)
        announceStart();
}

void BusyStatusDispatcher::removeBusyStatusReason(std::string_view reason)
{
    std::erase(_reasons, reason);
    if (_reasons.empty())
        announceEnd();
}

void BusyStatusDispatcher::replaceBusyStatusReason(std::string_view reason)
{
    // Tests the old list after the new one is in place: going from "media seeking" to "network
    // down" is silent.
    if (std::exchange(_reasons, {std::string(reason)}).empty())
        announceStart();
}

void BusyStatusDispatcher::resetBusyStatus()
{
    if (!std::exchange(_reasons, {}).empty())
        announceEnd();
}

void BusyStatusDispatcher::destroy()
{
    _reasons.clear();
    // Later calls still change the list but reach no listener.
    _dispatcher.reset();
}

void BusyStatusDispatcher::announceStart() const
{
    if (const auto dispatcher = _dispatcher.lock())
        dispatcher->dispatchEvent(DorvakBaseBufferingStartEvent(DorvakBaseBufferingStartEvent::BUFFERING_STARTED));
}

void BusyStatusDispatcher::announceEnd() const
{
    using Complete = DorvakBaseBufferingCompleteEvent;
    if (const auto dispatcher = _dispatcher.lock())
        dispatcher->dispatchEvent(Complete(Complete::BUFFERING_COMPLETE));
}

} // namespace playback
