/*
 * Expands one supplier connection into the addresses worth trying, one for each route, and spells
 * each of them as a URL.
 */
#include "playback/controllers/net/NetConnectionVO.h"

#include "playback/model/MediaFormats.h"
#include "playback/model/SupplierData.h"

namespace playback {

namespace {

struct Route {
    const char* protocol;
    const char* port;
};

/// The native port first, then the ports and the HTTP tunnel that firewalls tend to let through.
constexpr Route ROUTES[] = {
    {"rtmp", "1935"},
    {"rtmp", "80"},
    {"rtmpt", "80"},
    {"rtmp", "443"},
    {"rtmpt", "1935"},
    {"rtmpt", "443"},
};

} // namespace

std::string NetConnectionVO::uri() const
{
    const auto address = protocol + "://" + hostName + ":" + port + "/" + applicationInstanceName;
    return authorise && !authString.empty() ? address + "?" + authString : address;
}

std::vector<NetConnectionVO> NetConnectionVOSequenceFactory::getNetConnectionVOSequence(
    const SupplierConnection& connection, bool doAuthorise)
{
    const bool encrypted = connection.protocol == ConnectionTypes::RTMPE;
    if (!encrypted && connection.protocol != ConnectionTypes::RTMP)
        return {};

    // The encrypted protocols use the same routes with an "e" at the end, so "rtmpt" becomes
    // "rtmpte". The order of the routes is kept.
    const std::string suffix = encrypted ? "e" : "";
    std::vector<NetConnectionVO> candidates;
    for (const auto& route : ROUTES) {
        candidates.push_back({connection.server, connection.application, connection.authString, doAuthorise,
            route.protocol + suffix, route.port});
    }
    return candidates;
}

} // namespace playback
