#pragma once

#include <string>
#include <vector>

namespace playback {

struct SupplierConnection;

/// One candidate address of a streaming server.
struct NetConnectionVO {
    std::string hostName;
    std::string applicationInstanceName;
    std::string authString;
    /// Whether the address carries `authString`.
    bool authorise = false;
    std::string protocol;
    std::string port;

    std::string uri() const;
};

struct NetConnectionVOSequenceFactory {
    /// The candidates in race order; none for a protocol other than "rtmp" and "rtmpe".
    static std::vector<NetConnectionVO> getNetConnectionVOSequence(
        const SupplierConnection& connection, bool doAuthorise);
};

} // namespace playback
