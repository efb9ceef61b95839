#include "runtime/net/Beacon.h"

#include "runtime/net/HttpTransfer.h"

namespace runtime {

namespace {

class Unheard : public HttpReceiver {
    Flow onData(std::string_view, Milliseconds) override { return Flow::Continue; }
    void onEnd(const HttpOutcome&) override {}
};

class FailureWatch final : public Unheard {
public:
    explicit FailureWatch(Task onFailure)
        : _onFailure(std::move(onFailure))
    {
    }

private:
    void onEnd(const HttpOutcome& outcome) override
    {
        if (!outcome.succeeded())
            _mailbox.post(_onFailure);
    }

    const Mailbox _mailbox = Loop::current().mailbox();
    const Task _onFailure;
};

} // namespace

void sendBeacon(HttpRequest request)
{
    HttpTransfer(std::move(request), std::make_shared<Unheard>()).detach();
}

void sendBeacon(HttpRequest request, Task onFailure)
{
    HttpTransfer(std::move(request), std::make_shared<FailureWatch>(std::move(onFailure))).detach();
}

void requestPolicyFileFor(std::string_view resourceUrl)
{
    if (const auto url = Url::parse(resourceUrl))
        sendBeacon({url->origin() + "/crossdomain.xml"});
}

} // namespace runtime
