#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace support {

/// Stands in front of a plain RTMP server and adds what that cannot do: the tunnelled and encrypted schemes, and a
/// line that is slow, dead or noisy. The faults touch only unencrypted data on its way to the client.
class RtmpProxy {
public:
    /// `host` listens on port 1935. For clients that choose the port themselves, the proxy can take that port at an
    /// address of its own, such as `Origin::spareAddress`.
    explicit RtmpProxy(std::string_view host, const std::optional<std::string>& ownAddress = {});
    ~RtmpProxy();

    /// For any of the four schemes.
    std::string url(std::string_view scheme, std::string_view application) const;
    int encryptedConnections() const;
    int tunnelPosts() const;

    /// For each connection. 0 is as fast as it goes.
    void throttle(std::size_t bytesPerSecond);
    void setSilent(bool isSilent);
    /// From now on one byte in so many is changed.
    void garble(std::size_t oneIn);
    void dropConnections();

private:
    class Relay;
    class Tunnel;

    std::unique_ptr<Relay> _relay;
    std::unique_ptr<Tunnel> _tunnel;
};

} // namespace support
