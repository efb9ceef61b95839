#pragma once

#include "runtime/base/Url.h"
#include "runtime/net/Http.h"

#include <curl/curl.h>

#include <atomic>

namespace runtime {

/// The worker's handle on libcurl, which the worker makes once the library has loaded. Other threads wake the worker
/// through it. Before it is made there is nothing to wake: the worker then looks at every exchange.
class CurlMulti {
public:
    CurlMulti() = default;
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;
    ~CurlMulti();

    /// Waits while another thread loads the library. Throws `std::runtime_error` when it cannot be loaded.
    void make();
    CURLM* get() const { return _handle; }
    void wake() const;

private:
    std::atomic<CURLM*> _handle = nullptr;
};

/// One request on libcurl. Other threads only set its flags and wake the worker, which does everything else.
class CurlExchange final : public Http::Exchange {
public:
    CurlExchange(std::shared_ptr<const CurlMulti> multi, HttpRequest request, std::shared_ptr<Http::Sink> sink);

    void resume() override;
    void cancel() override;

    static CurlExchange& of(CURL* handle);

    void begin();
    /// Acts on a `resume` or a `cancel`.
    void obeyOwner();
    void complete(CURLcode result);
    void end(HttpError error);
    /// Ends it as `begin` would if no network could be reached.
    void endUnsent();

    bool hasEnded() const { return !_sink; }
    Milliseconds timeUntilStall() const;

private:
    template <class Setting>
    void set(CURLoption option, Setting setting);
    void setTarget(const Url& url);
    void setHeadersAndBody();

    template <std::size_t (CurlExchange::*TAKE)(std::string_view)>
    static std::size_t deliver(char* bytes, std::size_t, std::size_t count, void* exchange);
    std::size_t takeHeaderLine(std::string_view line);
    void endHeaders();
    std::size_t takeBody(std::string_view bytes);
    Milliseconds elapsed() const;

    const std::shared_ptr<const CurlMulti> _multi;
    const HttpRequest _request;
    std::shared_ptr<Http::Sink> _sink;
    std::atomic<bool> _cancelled = false;
    std::atomic<bool> _pauseWanted = false;

    CURL* _handle = nullptr;
    curl_slist* _headerList = nullptr;
    HttpResponse _response;
    std::size_t _headerBytes = 0;
    bool _paused = false;
    std::chrono::steady_clock::time_point _began;
    Milliseconds _lastHeard{0};
};

} // namespace runtime
