/*
 * Plays scripted answers to HTTP requests on the loop, with the loop's clock in place of a
 * network. Opening a request records it, picks a responder from the rules and posts a playback,
 * which then runs its head, pieces and ending as separately scheduled steps. The list of playbacks
 * owns them while callers hold weak references, and a playback leaves the list when it ends or is
 * cancelled. Rules, requests and playbacks share one mutex, because calls may come from worker
 * threads; the sink is called without holding it.
 */
#include "support/ScriptedHttp.h"

#include <algorithm>
#include <atomic>
#include <ranges>
#include <thread>

namespace support {

using namespace runtime;

namespace {

// Cuts the body to the range, whose last byte is inclusive. With 10 bytes, 2 to 5 gives four bytes
// and "bytes 2-5/10", and an open range from 2 ends at byte 9. An empty body always takes the 416
// branch, so `length - 1` cannot wrap.
void applyRange(HttpAnswer& answer, const ByteRange& range)
{
    const auto length = answer.body.size();
    if (range.first >= length) {
        answer.status = 416;
        answer.body.clear();
        return;
    }
    const auto last = std::min(range.last.value_or(length), length - 1);
    answer.status = 206;
    answer.body = answer.body.substr(range.first, last - range.first + 1);
    answer.headers.push_back({"Content-Range",
        "bytes " + std::to_string(range.first) + "-" + std::to_string(last) + "/" + std::to_string(length)});
}

} // namespace

HttpAnswer HttpAnswer::silence()
{
    return {.status = 0, .ending = HttpError::Stalled};
}

HttpAnswer HttpAnswer::unreachable()
{
    return {.status = 0, .ending = HttpError::Unreachable};
}

HttpAnswer HttpAnswer::redirect(std::string location)
{
    return {.status = 302, .headers = {{"Location", std::move(location)}}};
}

HttpAnswer HttpAnswer::trickle(std::string body, Milliseconds interval)
{
    return {.body = std::move(body), .pieceBytes = 1, .pieceInterval = interval};
}

/// Plays one answer out on the loop.
class ScriptedHttp::Playback final : public Exchange, public std::enable_shared_from_this<Playback> {
public:
    Playback(ScriptedHttp& http, HttpRequest request, Responder responder, std::shared_ptr<Sink> sink)
        : _http(http)
        , _request(std::move(request))
        , _responder(std::move(responder))
        , _sink(std::move(sink))
    {
    }

    // Cannot be done in the constructor, where `weak_from_this` has no owner to refer to yet.
    void start() { _http._mailbox.post(taskFor(&Playback::prepare)); }

    void resume() override
    {
        // The exchange lets only the first of several resumes post a task. It works from any
        // thread, and also from inside `onData`, before the pause itself has been returned.
        if (_pauseWanted.exchange(false))
            _http._mailbox.post(taskFor(&Playback::goOnAfterPause));
    }

    void cancel() override
    {
        // Setting the flag first means that the sink hears no `onEnd` after a cancel and that
        // waiting steps do nothing.
        if (_ended.exchange(true))
            return;
        // A cancelled request leaves the loop idle; from a worker, its task just finds nothing to do.
        if (_loopThread == std::this_thread::get_id() && _ticket)
            Loop::current().cancel(*_ticket);
        _http.forget(*this);
    }

private:
    using Step = void (Playback::*)();

    Task taskFor(Step step)
    {
        // A queued task does not keep the playback alive, but once it runs, `self` does, even when
        // the step takes the playback off the list.
        return [weak = weak_from_this(), step] {
            if (const auto self = weak.lock(); self && !self->_ended)
                (*self.*step)();
        };
    }

    void after(Milliseconds delay, Step step)
    {
        // A wait longer than the stall limit becomes a stall at the limit: with a limit of 30 s, a
        // delay of 40 s ends the request after 30 s. The second call passes the limit itself, so
        // it goes no deeper.
        if (delay > _request.stallLimit)
            return after(_request.stallLimit, &Playback::stall);
        if (!_ended)
            _ticket = Loop::current().schedule(Loop::current().now() + delay, taskFor(step));
    }

    void prepare()
    {
        _loopThread = std::this_thread::get_id();
        _began = Loop::current().now();
        _answer = _responder(_request);
        // Only a 200 is cut, so a responder can answer a ranged request with its own 206 or an
        // error.
        if (_request.range && _answer.status == 200)
            applyRange(_answer, *_request.range);
        // Added after the range has been applied, so it gives the length of the part. An answer
        // that is to break off promises no length.
        if (_answer.ending == HttpError::None)
            _answer.headers.push_back({"Content-Length", std::to_string(_answer.body.size())});
        after(_answer.delay, &Playback::sendHead);
    }

    void sendHead()
    {
        if (_answer.status != 0)
            _sink->onResponse({_answer.status, _request.url, _answer.headers, elapsed()});
        goOn();
    }

    void goOn()
    {
        if (_sent < _answer.body.size())
            after(_answer.pieceInterval, &Playback::sendPiece);
        else if (_answer.ending == HttpError::Stalled)
            after(_request.stallLimit, &Playback::stall);
        else
            end(_answer.ending);
    }

    void sendPiece()
    {
        const auto size = _answer.pieceBytes ? _answer.pieceBytes : _answer.body.size();
        // `substr` stops at the end of the body, so 10 bytes in pieces of 4 come as 4, 4 and 2.
        const auto piece = std::string_view(_answer.body).substr(_sent, size);
        _sent += piece.size();
        // Raised before the sink is called, so that a resume during `onData` is noticed. If the
        // sink then still answers `Pause`, the posted task finds `_paused` set and goes on.
        _pauseWanted = true;
        _paused = _sink->onData(piece, elapsed()) == Flow::Pause;
        if (!_paused) {
            _pauseWanted = false;
            goOn();
        }
    }

    void goOnAfterPause()
    {
        // A late task from an earlier resume must not end a newer pause, which has raised
        // `_pauseWanted` again. Clearing `_paused` keeps two tasks from sending twice.
        if (!_pauseWanted && std::exchange(_paused, false))
            goOn();
    }

    void stall() { end(HttpError::Stalled); }

    void end(HttpError error)
    {
        if (_ended.exchange(true))
            return;
        // Forgotten first, so `pending()` no longer counts this request when the sink hears of its
        // end.
        _http.forget(*this);
        _sink->onEnd(error);
    }

    Milliseconds elapsed() const { return Loop::current().now() - _began; }

    ScriptedHttp& _http;
    const HttpRequest _request;
    const Responder _responder;
    const std::shared_ptr<Sink> _sink;
    std::atomic<std::thread::id> _loopThread;
    std::atomic<bool> _ended = false;
    std::atomic<bool> _pauseWanted = false;

    HttpAnswer _answer;
    std::optional<Loop::Ticket> _ticket;
    Milliseconds _began{0};
    std::size_t _sent = 0;
    bool _paused = false;
};

ScriptedHttp::ScriptedHttp()
    : _mailbox(Loop::current().mailbox())
{
}

ScriptedHttp::~ScriptedHttp()
{
    // The list is emptied before the loop, because `cancel` calls `forget`, which would otherwise
    // erase from the list being walked.
    for (const auto& playback : std::exchange(_playbacks, {}))
        playback->cancel();
}

void ScriptedHttp::answer(std::string url, HttpAnswer answer)
{
    addRule({std::move(url), false, [answer = std::move(answer)](const HttpRequest&) { return answer; }});
}

void ScriptedHttp::answerPrefix(std::string prefix, HttpAnswer answer)
{
    respond(std::move(prefix), [answer = std::move(answer)](const HttpRequest&) { return answer; });
}

void ScriptedHttp::respond(std::string prefix, Responder responder)
{
    addRule({std::move(prefix), true, std::move(responder)});
}

void ScriptedHttp::addRule(Rule rule)
{
    // One responder serves every request, so a mutable closure keeps its state.
    rule.responder = [shared = std::make_shared<Responder>(std::move(rule.responder))](
                         const HttpRequest& request) { return (*shared)(request); };
    const std::lock_guard lock(_mutex);
    _rules.push_back(std::move(rule));
}

std::vector<HttpRequest> ScriptedHttp::requests(std::string_view prefix) const
{
    const std::lock_guard lock(_mutex);
    auto found = _requests;
    std::erase_if(found, [&](const HttpRequest& request) { return !request.url.starts_with(prefix); });
    return found;
}

std::vector<std::string> ScriptedHttp::urls(std::string_view prefix) const
{
    std::vector<std::string> found;
    // Takes no lock itself, since `requests` does and the mutex is not recursive.
    for (const auto& request : requests(prefix))
        found.push_back(request.url);
    return found;
}

void ScriptedHttp::forgetRequests()
{
    const std::lock_guard lock(_mutex);
    _requests.clear();
}

std::size_t ScriptedHttp::pending() const
{
    const std::lock_guard lock(_mutex);
    return _playbacks.size();
}

std::weak_ptr<Http::Exchange> ScriptedHttp::open(const HttpRequest& request, std::shared_ptr<Sink> sink)
{
    // The responder is chosen here, so rules added later do not affect this request. It runs only
    // in `prepare`, on the loop.
    const std::lock_guard lock(_mutex);
    _requests.push_back(request);
    _playbacks.push_back(std::make_shared<Playback>(*this, request, responderFor(request.url), std::move(sink)));
    _playbacks.back()->start();
    return _playbacks.back();
}

void ScriptedHttp::refuse(std::shared_ptr<Sink> sink)
{
    // Posted, so that the sink is not called from within the sender's own call.
    _mailbox.post([sink = std::move(sink)] { sink->onEnd(HttpError::BadRequest); });
}

ScriptedHttp::Responder ScriptedHttp::responderFor(const std::string& url) const
{
    // The caller holds the mutex. Age decides, not length: a later rule for a short prefix beats
    // an earlier exact URL.
    for (const auto& rule : _rules | std::views::reverse) {
        if (rule.isPrefix ? url.starts_with(rule.url) : url == rule.url)
            return rule.responder;
    }
    return [](const HttpRequest&) { return HttpAnswer{.status = 404}; };
}

void ScriptedHttp::forget(const Playback& playback)
{
    const std::lock_guard lock(_mutex);
    std::erase_if(_playbacks, [&](const auto& entry) { return entry.get() == &playback; });
}

} // namespace support
