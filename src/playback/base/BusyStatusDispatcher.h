#pragma once

#include "runtime/base/EventDispatcher.h"

#include <vector>

namespace playback {

struct BusyStatusReasons {
    static constexpr std::string_view BUFFER_EMPTY = "buffer empty";
    static constexpr std::string_view LOADING_PLAYLIST = "loading playlist";
    static constexpr std::string_view MEDIATIING = "mediating";
    static constexpr std::string_view NETWORK_DOWN = "network down";
    static constexpr std::string_view PLAYBACK_INITIALISING = "playback initialising";
    static constexpr std::string_view SEEKING = "media seeking";
};

/// Keeps the reasons for which the player waits, and announces the first and the end of the last as buffering
/// events. The list is up to date by the time a listener hears of it.
class BusyStatusDispatcher {
public:
    explicit BusyStatusDispatcher(std::weak_ptr<runtime::EventDispatcher> dispatcher);

    void addBusyStatusReason(std::string_view reason);
    /// Removes it however often it was added. Announces the end whenever none is left, even if there was none before.
    void removeBusyStatusReason(std::string_view reason);
    /// Makes it the only reason, without announcing an end of the others.
    void replaceBusyStatusReason(std::string_view reason);
    /// Announces the end only if there was a reason.
    void resetBusyStatus();

    void destroy();

private:
    void announceStart() const;
    void announceEnd() const;

    std::weak_ptr<runtime::EventDispatcher> _dispatcher;
    std::vector<std::string> _reasons;
};

} // namespace playback
