#include "runtime/net/Http.h"

#include "runtime/base/Replacement.h"
#include "runtime/net/CurlHttp.h"

#include <algorithm>
#include <mutex>

namespace runtime {

namespace {

std::mutex userAgentMutex;
std::string currentUserAgent = "Ordwyn";

} // namespace

Http& Http::current()
{
    static CurlHttp network;
    auto* replacement = Replacement<Http>::current();
    return replacement ? *replacement : network;
}

void setUserAgent(std::string_view userAgent)
{
    const std::lock_guard lock(userAgentMutex);
    currentUserAgent = userAgent;
    // It holds what the device says of itself, and one line break there would fail every request.
    std::ranges::replace_if(currentUserAgent, [](unsigned char c) { return c < ' '; }, ' ');
}

std::string userAgent()
{
    const std::lock_guard lock(userAgentMutex);
    return currentUserAgent;
}

} // namespace runtime
