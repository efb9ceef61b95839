#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// "scheme://host[:port]/application", for the schemes rtmp, rtmpt, rtmpe and rtmpte.
struct RtmpAddress {
    /// Nothing for another scheme, and for a malformed host or port.
    static std::optional<RtmpAddress> parse(std::string_view url);

    std::string url;
    bool isTunnelled = false;
    bool isEncrypted = false;
    /// "host:port", with the scheme's usual port where the address has none.
    std::string server;
    /// All that follows the first slash, byte for byte: servers read their tokens from it.
    std::string application;
};

} // namespace runtime
