#include "runtime/net/CurlHttp.h"

#include "runtime/base/Log.h"
#include "runtime/base/Worker.h"
#include "runtime/net/CurlExchange.h"
#include "runtime/net/CurlLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace runtime {

namespace {

using Clock = std::chrono::steady_clock;

/// Owners have cancelled their requests by the time the loop ends, so this only waits for beacons.
constexpr auto LAST_MOMENT = 1s;
constexpr Milliseconds LONGEST_SLEEP = 60s;
constexpr Milliseconds SLEEP_WHILE_ENDING = 50ms;

} // namespace

class CurlHttp::Engine {
public:
    static std::shared_ptr<Engine> start()
    {
        const auto engine = std::make_shared<Engine>();
        engine->_worker = Worker("http", [engine](const std::stop_token& stop) { engine->run(stop); });
        return engine;
    }

    /// Null once the engine has ended.
    std::shared_ptr<CurlExchange> accept(const HttpRequest& request, const std::shared_ptr<Sink>& sink)
    {
        const std::lock_guard lock(_mutex);
        if (_ended)
            return nullptr;
        _arrivals.push_back(std::make_shared<CurlExchange>(_multi, request, sink));
        _multi->wake();
        return _arrivals.back();
    }

private:
    void run(const std::stop_token& stop)
    {
        try {
            // The first request waits here rather than on the loop while another thread loads the library.
            _multi->make();
        } catch (const std::runtime_error& error) {
            // Without it nothing can be sent, and each request fails as it would with no network. A later request
            // starts an engine that tries again.
            logError(error.what());
            endIf(true);
            for (const auto& exchange : std::exchange(_running, {}))
                exchange->endUnsent();
            return;
        }
        const std::stop_callback wakeOnStop(stop, [this] { _multi->wake(); });
        while (!stop.stop_requested()) {
            work();
            sleep(LONGEST_SLEEP);
        }

        const auto deadline = Clock::now() + LAST_MOMENT;
        for (work(); !endIf(Clock::now() > deadline); work())
            sleep(SLEEP_WHILE_ENDING);
        for (const auto& exchange : std::exchange(_running, {}))
            exchange->end(HttpError::CutShort);
    }

    void work()
    {
        for (auto& exchange : takeArrivals()) {
            exchange->begin();
            _running.push_back(std::move(exchange));
        }
        for (const auto& exchange : _running)
            exchange->obeyOwner();

        int count = 0;
        libcurl().curl_multi_perform(_multi->get(), &count);
        while (const auto* message = libcurl().curl_multi_info_read(_multi->get(), &count))
            CurlExchange::of(message->easy_handle).complete(message->data.result);

        for (const auto& exchange : _running) {
            if (exchange->timeUntilStall() <= 0ms)
                exchange->end(HttpError::Stalled);
        }
        std::erase_if(_running, [](const auto& exchange) { return exchange->hasEnded(); });
    }

    void sleep(Milliseconds longest)
    {
        for (const auto& exchange : _running)
            longest = std::min(longest, exchange->timeUntilStall());
        libcurl().curl_multi_poll(
            _multi->get(), nullptr, 0, static_cast<int>(std::ceil(std::max(longest.count(), 0.0))), nullptr);
    }

    std::vector<std::shared_ptr<CurlExchange>> takeArrivals()
    {
        const std::lock_guard lock(_mutex);
        return std::exchange(_arrivals, {});
    }

    /// Ends, and accepts no more, when nothing is left to do or time is up.
    bool endIf(bool timeIsUp)
    {
        const std::lock_guard lock(_mutex);
        _ended = timeIsUp || (_arrivals.empty() && _running.empty());
        if (_ended)
            std::ranges::move(std::exchange(_arrivals, {}), std::back_inserter(_running));
        return _ended;
    }

    const std::shared_ptr<CurlMulti> _multi = std::make_shared<CurlMulti>();
    Worker _worker;
    std::vector<std::shared_ptr<CurlExchange>> _running;

    std::mutex _mutex;
    std::vector<std::shared_ptr<CurlExchange>> _arrivals;
    bool _ended = false;
};

std::weak_ptr<Http::Exchange> CurlHttp::open(const HttpRequest& request, std::shared_ptr<Sink> sink)
{
    const std::lock_guard lock(_mutex);
    for (auto engine = _engine.lock();; _engine = engine = Engine::start()) {
        if (const auto exchange = engine ? engine->accept(request, sink) : nullptr)
            return exchange;
    }
}

void CurlHttp::refuse(std::shared_ptr<Sink> sink)
{
    // An exchange without a URL fails as it begins.
    open({}, std::move(sink));
}

} // namespace runtime
