#pragma once

#include "runtime/base/Loop.h"
#include "runtime/net/HttpMessage.h"

namespace runtime {

/// Sends a request whose answer nobody reads. It holds nothing of its sender and outlives it; when the app
/// ends, it gets a last moment to leave. A request that must end with its sender goes through a `UrlLoader`.
void sendBeacon(HttpRequest request);
/// The same, with a task for the loop should it fail.
void sendBeacon(HttpRequest request, Task onFailure);

/// Asks the server of a resource for its cross-domain policy file. The answer gates nothing on this platform.
void requestPolicyFileFor(std::string_view resourceUrl);

} // namespace runtime
