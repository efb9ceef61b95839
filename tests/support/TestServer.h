#pragma once

#include "runtime/net/HttpMessage.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace support {

/// A real HTTP server on a free loopback port, for as long as it lives. A path without a reply is a 404.
class TestServer {
public:
    struct Request {
        std::string method;
        /// The path and query exactly as they came.
        std::string target;
        runtime::HttpHeaders headers;
        std::string body;
        /// Equal for requests that shared a connection.
        int clientPort = 0;
    };

    struct Reply {
        int status = 200;
        std::string body;
        runtime::HttpHeaders headers;
        bool honoursRanges = true;
        /// 0 is as fast as it goes.
        std::size_t bytesPerSecond = 0;
        /// At this offset of the body the server falls silent until `releaseStalls`.
        std::optional<std::size_t> stallAt;
        /// At this offset of the body the server hangs up.
        std::optional<std::size_t> cutAt;
        /// The body goes on with zero bytes up to this length, for more than a test would hold.
        std::uint64_t paddedTo = 0;

        std::uint64_t length() const { return std::max<std::uint64_t>(body.size(), paddedTo); }
    };

    /// Runs on one of the server's threads.
    using Handler = std::function<Reply(const Request&)>;

    TestServer();
    ~TestServer();

    /// By the decoded path without the query; one that ends in "*" is a prefix. The latest match holds.
    void serve(std::string path, Reply reply);
    void handle(std::string path, Handler handler);
    /// Ends every stall, those to come too.
    void releaseStalls();

    int port() const;
    /// "http://127.0.0.1:PORT" and the target.
    std::string url(std::string_view target) const;
    /// "www.ordwyn.localhost:PORT", which passes the domain tests of `TestDeployment`.
    std::string trustedHost() const;
    std::string trustedUrl(std::string_view target) const;

    std::vector<Request> requests() const;
    std::vector<std::string> targets() const;

private:
    class Server;

    std::unique_ptr<Server> _server;
};

} // namespace support
