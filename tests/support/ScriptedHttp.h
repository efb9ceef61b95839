#pragma once

#include "runtime/base/Loop.h"
#include "runtime/net/Http.h"

#include <functional>
#include <mutex>

namespace support {

/// What a scripted server does with a request: `{.body = "ok"}`, `{.status = 403, .body = xml, .delay = 2s}`.
struct HttpAnswer {
    /// Never answers, so the request ends at its stall limit unless its sender gives up first.
    static HttpAnswer silence();
    static HttpAnswer unreachable();
    static HttpAnswer redirect(std::string location);
    /// One byte of the body after each interval.
    static HttpAnswer trickle(std::string body, runtime::Milliseconds interval);

    /// With 200, a range is honoured. With 0, no answer comes before the ending.
    int status = 200;
    std::string body;
    runtime::Milliseconds delay{0};
    runtime::HttpHeaders headers;
    /// The body comes in pieces of this size, each after the interval; with 0 it comes whole.
    std::size_t pieceBytes = 0;
    runtime::Milliseconds pieceInterval{0};
    /// What follows the body. `Stalled` waits for the request's stall limit.
    runtime::HttpError ending = runtime::HttpError::None;
};

/// The network on virtual time. Declare it after the loop; it stands in for the real one while it lives.
/// The latest rule that matches holds, and without one the answer is an empty 404.
class ScriptedHttp final : public runtime::Http {
public:
    using Responder = std::function<HttpAnswer(const runtime::HttpRequest&)>;

    ScriptedHttp();
    ~ScriptedHttp() override;

    void answer(std::string url, HttpAnswer answer);
    void answerPrefix(std::string prefix, HttpAnswer answer);
    /// For answers that depend on the request or change over time.
    void respond(std::string prefix, Responder responder);

    /// Every request whose URL begins so, in order, each step of a redirect included.
    std::vector<runtime::HttpRequest> requests(std::string_view prefix = {}) const;
    std::vector<std::string> urls(std::string_view prefix = {}) const;
    void forgetRequests();
    /// How many have neither ended nor been cancelled.
    std::size_t pending() const;

private:
    class Playback;
    struct Rule {
        std::string url;
        bool isPrefix;
        Responder responder;
    };

    std::weak_ptr<Exchange> open(const runtime::HttpRequest& request, std::shared_ptr<Sink> sink) override;
    void refuse(std::shared_ptr<Sink> sink) override;
    void addRule(Rule rule);
    Responder responderFor(const std::string& url) const;
    void forget(const Playback& playback);

    runtime::Replacement<Http> _installed{*this};
    runtime::Mailbox _mailbox;
    mutable std::mutex _mutex;
    std::vector<Rule> _rules;
    std::vector<runtime::HttpRequest> _requests;
    std::vector<std::shared_ptr<Playback>> _playbacks;
};

} // namespace support
