#include "runtime/base/Timeout.h"

namespace runtime {

namespace {

constexpr Milliseconds SHORTEST_PERIOD = 1ms;

Milliseconds atLeast(Milliseconds least, Milliseconds delay)
{
    return delay.count() > least.count() ? delay : least;
}

} // namespace

void Timeout::start(Milliseconds delay, Callback<> callback)
{
    arm(Loop::current().now() + atLeast(0ms, delay), std::nullopt, std::move(callback));
}

void Timeout::repeat(Milliseconds period, Callback<> callback)
{
    period = atLeast(SHORTEST_PERIOD, period);
    arm(Loop::current().now() + period, period, std::move(callback));
}

void Timeout::cancel()
{
    // A static owner outlives the loop.
    auto* loop = Replacement<Loop>::current();
    if (const auto ticket = std::exchange(_ticket, std::nullopt); ticket && loop)
        loop->cancel(*ticket);
}

void Timeout::arm(Milliseconds due, std::optional<Milliseconds> period, Callback<> callback)
{
    cancel();
    _ticket = Loop::current().schedule(due, [this, due, period, callback = std::move(callback)] {
        _ticket.reset();
        if (period && callback) {
            const auto now = Loop::current().now();
            arm(due + *period > now ? due + *period : now + *period, period, callback);
        }
        callback();
    });
}

} // namespace runtime
