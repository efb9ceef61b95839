#include "runtime/net/Beacon.h"

#include "runtime/net/HttpTransfer.h"

namespace runtime {

namespace {

class Unheard final : public HttpReceiver {
    Flow onData(std::string_view, Milliseconds) override { return Flow::Continue; }
    void onEnd(const HttpOutcome&) override {}
};

} // namespace

void sendBeacon(HttpRequest request)
{
    HttpTransfer(std::move(request), std::make_shared<Unheard>()).detach();
}

void requestPolicyFileFor(std::string_view resourceUrl)
{
    if (const auto url = Url::parse(resourceUrl))
        sendBeacon({url->origin() + "/crossdomain.xml"});
}

} // namespace runtime
