#include "runtime/media/Transport.h"

#include "runtime/base/Timeout.h"
#include "runtime/media/MediaBackend.h"

namespace runtime {

namespace {

class ServerlessTransport final : public ITransport {
public:
    explicit ServerlessTransport(std::weak_ptr<ITransportHost> host)
        : _host(std::move(host))
    {
    }

    void call(std::string_view, const List&, Callback<const Value&>) override {}
    void destroy() override { _success.cancel(); }

    std::shared_ptr<IStreamSource> createSource(std::weak_ptr<IStreamHost> host) override
    {
        return MediaBackend::current().createFileSource(std::move(host));
    }

private:
    void onCreated() override { _success.start(0ms, {this, &ServerlessTransport::succeed}); }

    void succeed()
    {
        if (const auto host = _host.lock())
            host->onConnected();
    }

    std::weak_ptr<ITransportHost> _host;
    Timeout _success;
};

} // namespace

std::shared_ptr<ITransport> connectServerless(std::weak_ptr<ITransportHost> host)
{
    return make<ServerlessTransport>(std::move(host));
}

} // namespace runtime
