#pragma once

#include "runtime/base/Callback.h"
#include "runtime/media/rtmp/BurstMeter.h"
#include "runtime/media/rtmp/RtmpMessage.h"

#include <functional>
#include <memory>

namespace runtime {

struct RtmpAddress;

/// Messages to and from one server, for the loop's thread. Nothing in it waits, and dropping it hangs up,
/// silently, at whatever stage it is.
class RtmpLink {
public:
    /// Called on later turns of the loop.
    struct Listener {
        Callback<RtmpMessage> onMessage;
        /// The last call: the server was not reached, has gone, or has broken the protocol.
        Callback<> onClosed;
    };

    /// How a session gets its links: `dial`, or a scripted peer.
    using Dialler = std::function<std::unique_ptr<RtmpLink>(const RtmpAddress&, Listener)>;

    static std::unique_ptr<RtmpLink> dial(const RtmpAddress& address, Listener listener);

    virtual ~RtmpLink() = default;

    /// What is sent before the handshake has ended waits for it.
    virtual void send(RtmpMessage message) = 0;
    /// For another session that takes the link over.
    virtual void setListener(Listener listener) = 0;
    /// A link that does not read holds the server back.
    virtual void setReading(bool isReading) = 0;
    /// Wraps around.
    virtual std::uint32_t bytesRead() const = 0;
    /// What has shown the line's capacity since the last call.
    virtual BurstMeter::Amount takeBursts() = 0;
};

} // namespace runtime
