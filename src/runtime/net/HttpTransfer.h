#pragma once

#include "runtime/base/Url.h"
#include "runtime/net/Http.h"

namespace runtime {

/// Takes a body as it arrives. It is called on the network's thread, one call at a time and never inside
/// a call of the transfer, so it may take its own lock; it must not wait, since all transfers share that thread.
class HttpReceiver {
public:
    virtual ~HttpReceiver() = default;

    /// After `Flow::Pause`, `resume` follows the redirect and `cancel` refuses it.
    virtual Flow onRedirect(const Url& /*target*/) { return Flow::Continue; }
    /// This and `onData` come only for a 2xx answer.
    virtual void onResponse(const HttpResponse&) {}
    /// The bytes count as taken whatever it returns. `elapsed` runs on from `HttpResponse::elapsed` and is
    /// read as the bytes come off the socket, so it serves to measure bandwidth.
    virtual Flow onData(std::string_view bytes, Milliseconds elapsed) = 0;
    /// The last call. It comes exactly once, unless the transfer is cancelled.
    virtual void onEnd(const HttpOutcome& outcome) = 0;
};

/// One request as a stream of bytes, with redirects followed. Any thread may use it, a receiver's call
/// included, and nothing in it waits. Dropping it cancels. On the loop's thread, `UrlLoader` is easier.
///
/// The receiver may be called before the new handle has been stored, so one that uses the handle shares a
/// lock with whoever assigns it.
class HttpTransfer {
public:
    HttpTransfer() = default;
    /// Starts at once. The receiver is held until the transfer has ended or is cancelled.
    HttpTransfer(HttpRequest request, std::shared_ptr<HttpReceiver> receiver);
    HttpTransfer(HttpTransfer&&) noexcept = default;
    HttpTransfer& operator=(HttpTransfer&& other) noexcept;
    ~HttpTransfer() { cancel(); }

    /// Ends a pause, also one that the receiver is just about to ask for, so no wake-up is lost.
    void resume();
    /// A call of the receiver that is already under way on the network's thread still runs.
    void cancel();
    /// Lets the request run to its end without this handle.
    void detach() { _state.reset(); }
    /// False once it has ended, or was cancelled or detached.
    bool active() const;

private:
    class State;

    std::shared_ptr<State> _state;
};

} // namespace runtime
