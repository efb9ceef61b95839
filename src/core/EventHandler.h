#pragma once

#include "runtime/base/EventDispatcher.h"

#include <vector>

namespace core {

/// The subscriptions that a component has made on one source, so that it can release them at once.
/// It does not keep the source alive, and does nothing without one. Dropping or overwriting a handler
/// releases its subscriptions.
class EventHandler {
public:
    EventHandler() = default;
    explicit EventHandler(std::weak_ptr<runtime::EventDispatcher> dispatcher);
    EventHandler(EventHandler&&) noexcept = default;
    EventHandler& operator=(EventHandler&& other) noexcept;
    ~EventHandler();

    std::shared_ptr<runtime::EventDispatcher> dispatcher() const { return _dispatcher.lock(); }

    void add(std::string_view type, const runtime::Listener& listener, runtime::Capture capture = runtime::Capture::No,
        int priority = 0);
    void remove(
        std::string_view type, const runtime::Listener& listener, runtime::Capture capture = runtime::Capture::No);
    /// The handler stays usable.
    void removeAllListeners();

    /// Releases each handler in order and empties the list.
    static void removeAllHandlers(std::vector<EventHandler>& handlers);

private:
    struct Subscription {
        std::string type;
        runtime::Listener listener;
        runtime::Capture capture;
    };

    std::weak_ptr<runtime::EventDispatcher> _dispatcher;
    std::vector<Subscription> _subscriptions;
};

} // namespace core
