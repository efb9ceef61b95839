/*
 * Brings a transfer's answer from the network's thread to the loop's, and turns it into events.
 * Each load has its own `Download`, which gathers the body and posts steps that call
 * `vetRedirect`, `reportProgress` and `finish` on the loader. `_heard` marks the one download
 * whose events are still wanted. The loader's own fields are touched on the loop's thread alone,
 * so they have no lock.
 */
#include "runtime/net/UrlLoader.h"

#include "runtime/base/Loop.h"

#include <algorithm>
#include <atomic>

namespace runtime {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string reasonFor(const HttpOutcome& outcome)
{
    // Only a refused status adds its number, as in "the server answered with an error (404)".
    const auto status = outcome.error == HttpError::Status ? " (" + std::to_string(outcome.status) + ")" : "";
    return std::string(describe(outcome.error)) + status;
}

} // namespace

IoErrorEvent::IoErrorEvent(std::string text)
    : ErrorEvent(IO_ERROR, std::move(text))
{
}

IoErrorEvent::IoErrorEvent(HttpOutcome outcome)
    : ErrorEvent(IO_ERROR, reasonFor(outcome))
    , _outcome(std::move(outcome))
{
}

ProgressEvent::ProgressEvent(std::uint64_t bytesLoaded, std::uint64_t bytesTotal)
    : Event(PROGRESS)
    , _bytesLoaded(bytesLoaded)
    , _bytesTotal(bytesTotal)
{
}

/// Collects one answer on the network's thread, and hands each step to the loader on the loop's.
class UrlLoader::Download final : public HttpReceiver, public std::enable_shared_from_this<Download> {
public:
    explicit Download(std::weak_ptr<UrlLoader> loader)
        : _loader(std::move(loader))
    {
    }

    ProgressEvent takeProgress()
    {
        // Cleared before the counts are read, so bytes that arrive in between post another event
        // instead of going unreported.
        _progressPosted = false;
        return {_bytesLoaded, _bytesTotal};
    }

    // The transfer holds this download as its receiver, so the two keep each other alive until the
    // transfer ends, is cancelled or is detached.
    HttpTransfer transfer;
    // These are the loop's once the end has been posted.
    HttpResponse response;
    std::string body;
    Milliseconds elapsed{0};

private:
    Flow onRedirect(const Url& target) override
    {
        // The filter belongs to the loop's thread, so the transfer pauses until `vetRedirect` has
        // answered there.
        post(&UrlLoader::vetRedirect, target);
        return Flow::Pause;
    }

    void onResponse(const HttpResponse& answer) override
    {
        response = answer;
        elapsed = answer.elapsed;
        _bytesTotal = answer.bodyLength().value_or(0);
    }

    Flow onData(std::string_view bytes, Milliseconds arrival) override
    {
        body += bytes;
        elapsed = arrival;
        _bytesLoaded = body.size();
        // One progress step waits at a time: three pieces that arrive before the loop runs give
        // one event with their sum.
        if (!_progressPosted.exchange(true))
            post(&UrlLoader::reportProgress);
        return Flow::Continue;
    }

    void onEnd(const HttpOutcome& outcome) override { post(&UrlLoader::finish, outcome); }

    template <class Step, class... Arguments>
    void post(Step step, const Arguments&... arguments)
    {
        // The step holds the download and copies of its arguments, but not the loader. If the
        // loader has gone by then, the step does nothing.
        _mailbox.post([self = shared_from_this(), step, arguments...] {
            if (const auto loader = self->_loader.lock())
                (*loader.*step)(*self, arguments...);
        });
    }

    const std::weak_ptr<UrlLoader> _loader;
    const Mailbox _mailbox = Loop::current().mailbox();
    std::atomic<std::uint64_t> _bytesLoaded = 0;
    std::atomic<std::uint64_t> _bytesTotal = 0;
    std::atomic<bool> _progressPosted = false;
};

UrlLoader::UrlLoader() = default;

UrlLoader::~UrlLoader()
{
    close();
}

void UrlLoader::load(HttpRequest request)
{
    _data.clear();
    const auto download = std::make_shared<Download>(weak(this));
    // The network may call before this is stored, but those calls only post, and their steps run
    // after `load` has returned.
    download->transfer = HttpTransfer(std::move(request), download);
    _downloads.push_back(download);
    _heard = download.get();
}

void UrlLoader::close()
{
    // Silences the steps that are already posted, which cancelling does not take back.
    _heard = nullptr;
    for (const auto& download : std::exchange(_downloads, {}))
        download->transfer.cancel();
}

void UrlLoader::detach()
{
    _heard = nullptr;
    for (const auto& download : std::exchange(_downloads, {}))
        download->transfer.detach();
}

std::string UrlLoader::text() const
{
    return _data.substr(_data.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0);
}

void UrlLoader::vetRedirect(Download& download, const Url& target)
{
    if (!download.transfer.active())
        return;
    if (!_redirectFilter || _redirectFilter(target))
        return download.transfer.resume();
    // A cancelled transfer never calls `onEnd`, so the loader ends the load itself.
    download.transfer.cancel();
    finish(download, {HttpError::Redirect});
}

void UrlLoader::reportProgress(Download& download)
{
    if (&download == _heard)
        dispatchEvent(download.takeProgress());
}

void UrlLoader::finish(Download& download, const HttpOutcome& outcome)
{
    // The step that is running still holds the download, so the reference outlives its entry in
    // the list.
    std::erase_if(_downloads, [&](const auto& entry) { return entry.get() == &download; });
    if (&download != _heard)
        return;
    // Cleared before the events, so a listener sees `loading` as false and may start the next load
    // at once.
    _heard = nullptr;

    if (!outcome.succeeded()) {
        _data = outcome.errorBody;
        dispatchEvent(IoErrorEvent(outcome));
        return;
    }
    _data = std::move(download.body);
    _response = std::move(download.response);
    _elapsed = download.elapsed;
    // Nothing may follow that reads the result, since a listener's new `load` clears the data.
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace runtime
