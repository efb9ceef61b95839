/*
 * Carries one request through the network, redirect by redirect, until its receiver has heard the
 * end. The state is itself the sink of each exchange: `start` opens the first, and `onEnd` either
 * ends the transfer or rewrites the request for the next. Every ending passes through `close`,
 * which takes the receiver out under the lock, so of two threads that try, one gets it. The
 * answer, the counts and the error body need no lock, since the network's calls alone touch them.
 */
#include "runtime/net/HttpTransfer.h"

#include "runtime/base/Text.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace runtime {

namespace {

constexpr int MAX_REDIRECTS = 10;
constexpr std::uint64_t MAX_ERROR_BODY_BYTES = 1 << 20;

bool isRedirect(int status)
{
    // Other 3xx statuses, such as 304, are not followed and end the transfer as
    // `HttpError::Status`.
    return (status >= 301 && status <= 303) || status == 307 || status == 308;
}

bool isWellFormed(const HttpHeader& header)
{
    // A line break in a value would end the header early and turn the rest into a line of its own.
    const auto fitsName = [](char c) { return isLetter(c) || isDigit(c) || c == '-' || c == '_' || c == '.'; };
    const auto endsLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return !header.name.empty() && std::ranges::all_of(header.name, fitsName)
        && std::ranges::none_of(header.value, endsLine);
}

bool isWellFormed(const HttpRequest& request)
{
    const auto url = Url::parse(request.url);
    return url && url->isHttp()
        && std::ranges::all_of(request.headers, [](const HttpHeader& header) { return isWellFormed(header); });
}

void addStandardHeaders(HttpRequest& request)
{
    if (!findHeader(request.headers, "User-Agent"))
        request.headers.push_back({"User-Agent", userAgent()});
    // A range from 500 to 999 becomes "bytes=500-999", and one without an end "bytes=500-".
    if (const auto& range = request.range) {
        const auto last = range->last ? std::to_string(*range->last) : "";
        request.headers.push_back({"Range", "bytes=" + std::to_string(range->first) + "-" + last});
    }
}

void removeHeader(HttpRequest& request, std::string_view name)
{
    std::erase_if(request.headers, [&](const HttpHeader& header) { return equalsIgnoringCase(header.name, name); });
}

void redirect(HttpRequest& request, const Url& from, const Url& to, int status)
{
    request.url = to.text();
    // Credentials stay with the origin they were meant for. The request itself is changed, so they
    // do not come back if a later redirect returns there.
    if (!to.hasOriginOf(from)) {
        removeHeader(request, "Authorization");
        removeHeader(request, "Cookie");
    }
    // Of the statuses that `isRedirect` lets through, 301 to 303 go on as a GET without a body,
    // while 307 and 308 repeat the method and the body.
    if (status <= 303) {
        request.method = HttpMethod::Get;
        request.body.clear();
        removeHeader(request, "Content-Type");
    }
}

} // namespace

/// The lock guards what the owner's thread touches, and is never held during a call of the receiver.
class HttpTransfer::State final : public Http::Sink, public std::enable_shared_from_this<State> {
public:
    State(HttpRequest request, std::shared_ptr<HttpReceiver> receiver)
        : _request(std::move(request))
        , _receiver(std::move(receiver))
    {
    }

    // Kept out of the constructor because `shared_from_this` works only once a shared pointer owns
    // the state.
    void start()
    {
        // Comes before the check, so the process's user agent is checked along with the caller's
        // headers.
        addStandardHeaders(_request);
        if (!isWellFormed(_request))
            return _network.refuse(shared_from_this());
        // Held until `_exchange` is stored, so a `close` from another thread finds the exchange to
        // cancel. The sink is never called inside `open`, so the lock is not taken twice.
        const std::lock_guard lock(_mutex);
        open();
    }

    void resume()
    {
        const std::lock_guard lock(_mutex);
        // A waiting redirect has no exchange to wake: its request has yet to be opened.
        if (_redirectWaits)
            open();
        else if (const auto exchange = _exchange.lock())
            exchange->resume();
    }

    /// Gives the receiver to the one caller that ends the transfer.
    std::shared_ptr<HttpReceiver> close()
    {
        std::unique_lock lock(_mutex);
        auto receiver = std::exchange(_receiver, nullptr);
        const auto exchange = std::exchange(_exchange, {}).lock();
        lock.unlock();
        // Cancelled after the lock is released, so nothing that this sets off meets a held lock.
        if (exchange)
            exchange->cancel();
        return receiver;
    }

    // The copy keeps the receiver alive through a call even if another thread closes the transfer
    // meanwhile.
    std::shared_ptr<HttpReceiver> receiver() const
    {
        const std::lock_guard lock(_mutex);
        return _receiver;
    }

private:
    // Needs the lock held. After a cancel the receiver is gone, and no new request goes out.
    void open()
    {
        _redirectWaits = false;
        if (_receiver)
            _exchange = _network.open(_request, shared_from_this());
    }

    void onResponse(const HttpResponse& response) override
    {
        _response = response;
        if (!response.isSuccess())
            return;
        // An unknown length compares as less than any limit, so such a body passes here and is
        // counted in `onData`.
        if (response.bodyLength() > _request.maxBodyBytes)
            finish(HttpError::TooLarge);
        else if (const auto target = receiver())
            target->onResponse(response);
    }

    Flow onData(std::string_view bytes, Milliseconds elapsed) override
    {
        if (!_response.isSuccess()) {
            keepErrorBody(bytes);
            return Flow::Continue;
        }
        _bodyBytes += bytes.size();
        if (_bodyBytes > _request.maxBodyBytes)
            finish(HttpError::TooLarge);
        // Read after the limit check: once `finish` has run there is no receiver, so the bytes
        // that went over the limit are not delivered.
        const auto target = receiver();
        return target ? target->onData(bytes, elapsed) : Flow::Continue;
    }

    void keepErrorBody(std::string_view bytes)
    {
        // Cannot wrap around, since the kept body never exceeds the limit. With 1,048,000 bytes
        // kept there is room for 576, so a piece of 1,000 adds 576 and ends the transfer.
        const auto room = MAX_ERROR_BODY_BYTES - _errorBody.size();
        _errorBody += bytes.substr(0, room);
        if (bytes.size() > room)
            finish(HttpError::Status);
    }

    void onEnd(HttpError error) override
    {
        const auto location = findHeader(_response.headers, "Location");
        // With status 0 or a 2xx answer the network's own error counts. For other answers the
        // status decides, even if the body broke off.
        if (_response.status == 0 || _response.isSuccess())
            finish(error);
        else if (location && isRedirect(_response.status))
            follow(*location);
        else
            finish(HttpError::Status);
    }

    void follow(std::string_view location)
    {
        const auto from = Url::parse(_request.url).value();
        const auto to = from.resolve(location);
        // The count rises only for a usable target, and the eleventh redirect is refused.
        if (!to || !to->isHttp() || ++_redirects > MAX_REDIRECTS)
            return finish(HttpError::Redirect);

        // Clears the old answer, so if the next server cannot be reached, the outcome has status 0
        // and not that of the redirect.
        redirect(_request, from, *to, std::exchange(_response, {}).status);
        _errorBody.clear();
        std::unique_lock lock(_mutex);
        // Set before the receiver is asked, so a `resume` that arrives during `onRedirect` already
        // opens the next request.
        _redirectWaits = true;
        const auto target = _receiver;
        lock.unlock();
        if (target && target->onRedirect(*to) == Flow::Continue)
            resume();
    }

    void finish(HttpError error)
    {
        if (const auto target = close()) {
            const bool refused = error == HttpError::Status;
            target->onEnd({error, _response.status, refused ? std::move(_errorBody) : "",
                refused ? std::move(_response.headers) : HttpHeaders{}});
        }
    }

    Http& _network = Http::current();
    HttpRequest _request;
    HttpResponse _response;
    std::uint64_t _bodyBytes = 0;
    std::string _errorBody;
    int _redirects = 0;

    mutable std::mutex _mutex;
    std::shared_ptr<HttpReceiver> _receiver;
    std::weak_ptr<Http::Exchange> _exchange;
    bool _redirectWaits = false;
};

HttpTransfer::HttpTransfer(HttpRequest request, std::shared_ptr<HttpReceiver> receiver)
    : _state(std::make_shared<State>(std::move(request), std::move(receiver)))
{
    _state->start();
}

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) noexcept
{
    // The new state is in place before the old one is closed, since that may let go of the last
    // hold on the old receiver.
    if (const auto previous = std::exchange(_state, std::move(other._state)))
        previous->close();
    return *this;
}

void HttpTransfer::resume()
{
    if (_state)
        _state->resume();
}

void HttpTransfer::cancel()
{
    // Letting go of the receiver may destroy this very handle.
    if (const auto state = _state)
        state->close();
}

bool HttpTransfer::active() const
{
    return _state && _state->receiver();
}

} // namespace runtime
