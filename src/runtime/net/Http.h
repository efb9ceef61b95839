#pragma once

#include "runtime/net/HttpMessage.h"

#include <memory>

namespace runtime {

/// A receiver's answer to what it has just taken: go on, or wait for `resume`.
enum class Flow { Continue, Pause };

/// The network, as far as one request and its one answer: no redirects, no limit on size, no judging
/// of statuses. `HttpTransfer` adds those, and is what everything else uses. Any thread may call it.
class Http {
public:
    /// Is called on the network's thread, and never inside `open`. `onEnd` comes once, unless cancelled.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void onResponse(const HttpResponse& response) = 0;
        virtual Flow onData(std::string_view bytes, Milliseconds elapsed) = 0;
        virtual void onEnd(HttpError error) = 0;
    };

    /// A request under way. The network owns it, and its sink, until it ends.
    class Exchange {
    public:
        virtual ~Exchange() = default;
        /// Also undoes a `Flow::Pause` that the sink is about to return.
        virtual void resume() = 0;
        virtual void cancel() = 0;
    };

    static Http& current();

    virtual ~Http() = default;
    /// The request is well formed, and its headers already hold its range and the user agent.
    virtual std::weak_ptr<Exchange> open(const HttpRequest& request, std::shared_ptr<Sink> sink) = 0;
    /// Ends a request that cannot be sent, in the same way as any other.
    virtual void refuse(std::shared_ptr<Sink> sink) = 0;
};

/// Goes with every request of the process that does not name its own.
void setUserAgent(std::string_view userAgent);
std::string userAgent();

} // namespace runtime
