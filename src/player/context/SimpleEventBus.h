#pragma once

#include "runtime/base/EventDispatcher.h"

namespace player {

/// The player's process-wide bus. Dispatch is synchronous and nests; listeners run in order of adding,
/// and all get the same event object, on which the bus sets no target. A listener's exception ends the
/// dispatch and reaches the caller.
struct SimpleEventBus {
    /// False when it listens already.
    static bool addEventListener(std::string_view type, const runtime::Listener& listener);
    static void removeEventListener(std::string_view type, const runtime::Listener& listener);
    static bool hasEventListener(std::string_view type, const runtime::Listener& listener);

    static void dispatchEvent(runtime::Event& event);
    static void dispatchEvent(runtime::Event&& event) { dispatchEvent(event); }

    /// Forwards the source's events of that type to the bus. The bus does not keep the source alive.
    static void addRedispatchEventListener(runtime::EventDispatcher& source, std::string_view type);
    static void removeRedispatchEventListener(runtime::EventDispatcher& source, std::string_view type);
    static bool hasRedispatchEventListener(const runtime::EventDispatcher& source, std::string_view type);

    /// Forgets every listener and every forwarded source.
    static void destroy();
};

} // namespace player
