#include "runtime/net/CurlExchange.h"

#include "runtime/base/Log.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"
#include "runtime/net/CurlLibrary.h"

#include <utility>

namespace runtime {

namespace {

constexpr std::size_t MAX_HEADER_BYTES = 256 << 10;
constexpr long RECEIVE_BUFFER_BYTES = 128 << 10;

bool isLoopback(const std::string& host)
{
    const bool isAddress = host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || host.ends_with(".localhost") || host == "[::1]"
        || (isAddress && host.starts_with("127."));
}

/// Escapes only what a request line cannot carry.
std::string wireForm(std::string_view url)
{
    std::string result;
    for (const char c : url) {
        if (c == ' ' || static_cast<unsigned char>(c) >= 0x80)
            result += "%" + toUpper(toHex({&c, 1}));
        else
            result += c;
    }
    return result;
}

} // namespace

CurlMulti::~CurlMulti()
{
    if (CURLM* handle = _handle)
        libcurl().curl_multi_cleanup(handle);
}

void CurlMulti::make()
{
    _handle = libcurl().curl_multi_init();
}

void CurlMulti::wake() const
{
    if (CURLM* handle = _handle)
        libcurl().curl_multi_wakeup(handle);
}

CurlExchange::CurlExchange(
    std::shared_ptr<const CurlMulti> multi, HttpRequest request, std::shared_ptr<Http::Sink> sink)
    : _multi(std::move(multi))
    , _request(std::move(request))
    , _sink(std::move(sink))
{
}

void CurlExchange::resume()
{
    if (_pauseWanted.exchange(false))
        _multi->wake();
}

void CurlExchange::cancel()
{
    _cancelled = true;
    _multi->wake();
}

CurlExchange& CurlExchange::of(CURL* handle)
{
    void* exchange = nullptr;
    libcurl().curl_easy_getinfo(handle, CURLINFO_PRIVATE, &exchange);
    return *static_cast<CurlExchange*>(exchange);
}

template <class Setting>
void CurlExchange::set(CURLoption option, Setting setting)
{
    libcurl().curl_easy_setopt(_handle, option, setting);
}

template <std::size_t (CurlExchange::*TAKE)(std::string_view)>
std::size_t CurlExchange::deliver(char* bytes, std::size_t, std::size_t count, void* exchange)
{
    auto& self = *static_cast<CurlExchange*>(exchange);
    if (self._cancelled)
        return CURL_WRITEFUNC_ERROR;
    self._lastHeard = self.elapsed();
    try {
        return (self.*TAKE)({bytes, count});
    } catch (const std::exception& error) {
        // It cannot unwind through libcurl.
        logError(std::string("a download's receiver failed: ") + error.what());
        return CURL_WRITEFUNC_ERROR;
    }
}

void CurlExchange::begin()
{
    const auto url = Url::parse(_request.url);
    _handle = url ? libcurl().curl_easy_init() : nullptr;
    if (!_handle)
        return end(HttpError::BadRequest);

    setTarget(*url);
    setHeadersAndBody();
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_HEADERFUNCTION, &deliver<&CurlExchange::takeHeaderLine>);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_WRITEFUNCTION, &deliver<&CurlExchange::takeBody>);
    set(CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
    set(CURLOPT_NOSIGNAL, 1L);
    // Without this, a cancel waits for its name lookup and holds up every other transfer.
    set(CURLOPT_QUICK_EXIT, 1L);
    // A paused HTTP/2 stream goes on filling memory, where a paused socket holds the sender back.
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));

    _began = std::chrono::steady_clock::now();
    if (libcurl().curl_multi_add_handle(_multi->get(), _handle) != CURLM_OK)
        end(HttpError::Unreachable);
}

void CurlExchange::setTarget(const Url& url)
{
    set(CURLOPT_URL, wireForm(url.text()).c_str());
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (isLoopback(url.host()))
        set(CURLOPT_PROXY, "");
}

void CurlExchange::setHeadersAndBody()
{
    // Or a long body would wait for the server's leave to send it.
    _headerList = libcurl().curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : _request.headers)
        _headerList = libcurl().curl_slist_append(
            _headerList, (value.empty() ? name + ";" : std::string(name).append(": ").append(value)).c_str());
    set(CURLOPT_HTTPHEADER, _headerList);

    if (_request.method == HttpMethod::Post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        set(CURLOPT_POSTFIELDS, _request.body.data());
    }
}

std::size_t CurlExchange::takeHeaderLine(std::string_view line)
{
    _headerBytes += line.size();
    if (_headerBytes > MAX_HEADER_BYTES)
        return CURL_WRITEFUNC_ERROR;

    const bool isTrailer = _response.status != 0;
    const auto colon = line.find(':');
    if (isTrailer || line.starts_with("HTTP/"))
        return line.size();
    if (trim(line).empty())
        endHeaders();
    else if (colon != std::string_view::npos)
        _response.headers.push_back({std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
    return line.size();
}

void CurlExchange::endHeaders()
{
    long status = 0;
    libcurl().curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
    // An interim answer: the real one follows.
    if (status < 200)
        return _response.headers.clear();

    _response.status = static_cast<int>(status);
    _response.url = _request.url;
    _response.elapsed = _lastHeard;
    _sink->onResponse(_response);
}

std::size_t CurlExchange::takeBody(std::string_view bytes)
{
    // Set before the sink decides, so that a `resume` from another thread cannot come too early.
    if (_pauseWanted.exchange(true))
        return CURL_WRITEFUNC_PAUSE;
    if (bytes.empty() || _sink->onData(bytes, _lastHeard) == Flow::Continue)
        _pauseWanted = false;
    else
        _paused = true;
    return bytes.size();
}

void CurlExchange::obeyOwner()
{
    if (_cancelled)
        return end(HttpError::CutShort);
    if (hasEnded() || _pauseWanted || !std::exchange(_paused, false))
        return;
    _lastHeard = elapsed();
    if (const auto result = libcurl().curl_easy_pause(_handle, CURLPAUSE_CONT); result != CURLE_OK)
        complete(result);
}

void CurlExchange::complete(CURLcode result)
{
    if (_response.status == 0)
        end(result == CURLE_URL_MALFORMAT ? HttpError::BadRequest : HttpError::Unreachable);
    else
        end(result == CURLE_OK ? HttpError::None : HttpError::CutShort);
}

void CurlExchange::end(HttpError error)
{
    if (_handle) {
        libcurl().curl_multi_remove_handle(_multi->get(), _handle);
        libcurl().curl_easy_cleanup(std::exchange(_handle, nullptr));
        libcurl().curl_slist_free_all(std::exchange(_headerList, nullptr));
    }
    if (const auto sink = std::exchange(_sink, nullptr); sink && !_cancelled)
        sink->onEnd(error);
}

void CurlExchange::endUnsent()
{
    end(Url::parse(_request.url) ? HttpError::Unreachable : HttpError::BadRequest);
}

Milliseconds CurlExchange::timeUntilStall() const
{
    if (_paused)
        return Milliseconds(INFINITE);
    return _lastHeard + _request.stallLimit - elapsed();
}

Milliseconds CurlExchange::elapsed() const
{
    return std::chrono::steady_clock::now() - _began;
}

} // namespace runtime
