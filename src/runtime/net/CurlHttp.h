#pragma once

#include "runtime/net/Http.h"

#include <mutex>

namespace runtime {

class CurlExchange;

/// The real network: one worker runs every exchange, so they share its connections. The worker starts
/// with the first request and ends with the loop, and it, not the caller, waits for libcurl to load.
class CurlHttp final : public Http {
public:
    std::weak_ptr<Exchange> open(const HttpRequest& request, std::shared_ptr<Sink> sink) override;
    void refuse(std::shared_ptr<Sink> sink) override;

private:
    class Engine;

    std::mutex _mutex;
    std::weak_ptr<Engine> _engine;
};

} // namespace runtime
