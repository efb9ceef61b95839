#pragma once

#include "runtime/base/Url.h"
#include "runtime/net/Http.h"

#include <curl/curl.h>

#include <atomic>

namespace runtime {

/// One request on libcurl. Other threads only set its flags and wake the worker, which does everything else.
class CurlExchange final : public Http::Exchange {
public:
    CurlExchange(std::shared_ptr<CURLM> multi, HttpRequest request, std::shared_ptr<Http::Sink> sink);

    void resume() override;
    void cancel() override;

    static CurlExchange& of(CURL* handle);

    void begin();
    /// Acts on a `resume` or a `cancel`.
    void obeyOwner();
    void complete(CURLcode result);
    void end(HttpError error);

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

    const std::shared_ptr<CURLM> _multi;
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
