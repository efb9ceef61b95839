#pragma once

#include "runtime/app/PageBridge.h"
#include "runtime/base/Event.h"
#include "runtime/base/LooseRecord.h"

namespace player {

/// The bus event that carries host calls in and host events out.
class ExternalEvent final : public runtime::Event {
public:
    /// The types on the bus: a message for the host, and a call from it.
    static constexpr std::string_view DISPATCH_EXTERNAL = "externalEvent.dispatchExternal";
    static constexpr std::string_view CALL_FROM_PAGE = "externalEvent.callFromPage";
    /// On the bus, from a plug-in: leave full screen and have the host show the guidance warning.
    static constexpr std::string_view SHOW_GUIDANCE = "externalEvent.showGuidance";

    /// The two messages for the host that are no host events.
    static constexpr std::string_view LOG = "externalEvent.log";
    static constexpr std::string_view ADD_CALLBACK = "externalEvent.addCallback";

    /// The host event that asks for a link to be opened, and its types.
    static constexpr std::string_view LINK_REQUEST = "linkRequest";
    static constexpr std::string_view LINK_REQUEST_TYPE_PG_INFO = "PGinfo";
    static constexpr std::string_view LINK_REQUEST_TYPE_PLAYLIST_REDIRECT = "playlistRedirect";

    /// Sends a host event. It is lost while no host interface exists. The host may call back, or
    /// unload the player, before this returns.
    static void send(std::string_view externalType, const runtime::Value& payload = nullptr);
    static void externalise(std::string_view externalType, const runtime::Value& payload = nullptr);
    /// A line for the host's console.
    static void log(const runtime::Value& message);
    /// Lets a page call the function by that name; an empty one withdraws the name.
    static void addCallback(std::string_view functionName, runtime::PageBridge::Function callback);

    explicit ExternalEvent(std::string_view type, std::string_view externalType = {}, runtime::Value payload = nullptr);

    /// The name of the host call or host event.
    const std::string externalType;
    const runtime::Value payload;
};

/// The "callback" in the payload of `ExternalEvent::ADD_CALLBACK`.
struct HostFunction final : runtime::LooseRecord {
    runtime::PageBridge::Function call;
};

} // namespace player
