#pragma once

#include "runtime/base/Worker.h"
#include "runtime/data/FileDescriptor.h"

#include <string_view>

namespace runtime {

/// A blocking socket whose bytes reach a server. It is empty when there is no way through.
struct RtmpCarrier {
    FileDescriptor socket;
    Worker relay;
};

/// Waits until the server accepts or the worker is stopped.
RtmpCarrier openTcp(std::string_view server, const std::stop_token& stop);

/// Carries the bytes in HTTP posts, until either side closes. librtmp has a tunnel too, but it cannot send
/// while it waits for data, and it polls without rest.
RtmpCarrier openTunnel(std::string_view server);

} // namespace runtime
