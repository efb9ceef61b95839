#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/net/HttpTransfer.h"

#include <functional>

namespace runtime {

/// A load failed. The text says why, and never holds the URL, which may carry a token.
class IoErrorEvent : public ErrorEvent {
public:
    static constexpr std::string_view IO_ERROR = "ioError";

    explicit IoErrorEvent(std::string text);
    explicit IoErrorEvent(HttpOutcome outcome);

    /// `HttpError::None` for a failure that is not the network's.
    HttpError error() const { return _outcome.error; }
    /// 0 when no answer came.
    int status() const { return _outcome.status; }
    /// What came with a status outside 2xx.
    const std::string& body() const { return _outcome.errorBody; }
    const HttpHeaders& headers() const { return _outcome.errorHeaders; }

private:
    HttpOutcome _outcome;
};

class ProgressEvent : public Event {
public:
    static constexpr std::string_view PROGRESS = "progress";

    ProgressEvent(std::uint64_t bytesLoaded, std::uint64_t bytesTotal);

    std::uint64_t bytesLoaded() const { return _bytesLoaded; }
    /// 0 when it is not known.
    std::uint64_t bytesTotal() const { return _bytesTotal; }

private:
    std::uint64_t _bytesLoaded;
    std::uint64_t _bytesTotal;
};

/// Fetches a whole body for the loop's thread. A load gives any number of `ProgressEvent::PROGRESS` and
/// then exactly one of `Event::COMPLETE` and `IoErrorEvent::IO_ERROR`: never inside `load`, and never after
/// `close`. Dropping the loader closes it, so whoever owns loaders leaves no request behind.
class UrlLoader : public EventDispatcher {
public:
    using RedirectFilter = std::function<bool(const Url& target)>;

    UrlLoader();
    ~UrlLoader() override;

    /// An earlier load runs on to its end unheard, so one loader can send a row of beacons.
    void load(HttpRequest request);
    /// Aborts every load of this loader. It may be used again.
    void close();
    /// Lets every load of this loader run on to its end unheard, even past the loader, as a beacon does: when the
    /// app ends, it gets a last moment to leave. It may be used again.
    void detach();
    bool loading() const { return _heard != nullptr; }

    /// Asked on the loop's thread before each redirect is followed. A refusal is an I/O error.
    void setRedirectFilter(RedirectFilter filter) { _redirectFilter = std::move(filter); }

    /// The bytes of the last answer, that of a status outside 2xx too. Empty while loading.
    const std::string& data() const { return _data; }
    /// The same without a byte-order mark.
    std::string text() const;
    /// Of the last load that completed: the status, the headers and the URL after redirects.
    const HttpResponse& response() const { return _response; }
    /// From its request to its last byte, as measured at the socket.
    Milliseconds elapsed() const { return _elapsed; }

private:
    class Download;

    void vetRedirect(Download& download, const Url& target);
    void reportProgress(Download& download);
    void finish(Download& download, const HttpOutcome& outcome);

    RedirectFilter _redirectFilter;
    std::vector<std::shared_ptr<Download>> _downloads;
    const Download* _heard = nullptr;
    std::string _data;
    HttpResponse _response;
    Milliseconds _elapsed{0};
};

} // namespace runtime
