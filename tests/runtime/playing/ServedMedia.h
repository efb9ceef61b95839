#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/data/Files.h"
#include "runtime/net/Http.h"
#include "support/Origin.h"
#include "support/TestServer.h"

#include <atomic>

namespace support {

/// The bytes of one of the origin's media files.
inline std::string mediaBytes(const std::string& name)
{
    static const std::string folder = Origin().mediaFolder();
    return runtime::readFile(folder + "/" + name).value();
}

/// A handler that gives each request the reply for its turn, counted from 0.
inline TestServer::Handler inTurn(std::function<TestServer::Reply(std::size_t turn)> reply)
{
    return [reply = std::move(reply), turns = std::make_shared<std::atomic_size_t>(0)](
               const TestServer::Request&) { return reply((*turns)++); };
}

/// The real network, but with so little patience that a test can wait for a stall to be noticed.
class ImpatientHttp final : public runtime::Http {
    std::weak_ptr<Exchange> open(const runtime::HttpRequest& request, std::shared_ptr<Sink> sink) override
    {
        auto hurried = request;
        hurried.stallLimit = request.stallLimit / 10;
        return _real.open(hurried, std::move(sink));
    }

    void refuse(std::shared_ptr<Sink> sink) override { _real.refuse(std::move(sink)); }

    Http& _real = Http::current();
    runtime::Replacement<Http> _installed{*this};
};

} // namespace support
