/*
 * Moves measurements through one request at a time, with a cache for what must wait. A new one
 * joins the outbox or the cache, and the answer to each request starts the next. A failure worth a
 * retry puts the request and the whole outbox into the cache and sets a timer for a flush. One
 * counter numbers the entries of both maps, so they move between them without a clash and keep
 * their order.
 */
#include "analytics/senders/MeasurementQueue.h"

#include "runtime/net/UrlLoader.h"

namespace analytics {

void MeasurementQueue::onCreated()
{
    _loader = runtime::make<runtime::UrlLoader>();
    _loader->addEventListener(runtime::Event::COMPLETE, {this, &MeasurementQueue::onAnswered});
    _loader->addEventListener(runtime::IoErrorEvent::IO_ERROR, {this, &MeasurementQueue::onIoError});
}

void MeasurementQueue::add(std::string url)
{
    const bool isHeldBack = _policy.live == TransmissionMode::Never;
    auto& measurements = isHeldBack ? _cache : _outbox;
    measurements.emplace(++_count, Measurement{std::move(url), runtime::uptimeMs()});
    prune(measurements);

    if (isHeldBack) {
        if (_policy.flushingIntervalS > 0)
            flushAfter(runtime::Seconds(_policy.flushingIntervalS));
        return;
    }
    // At the default limit, after five flushes without an answer a new measurement goes out alone,
    // and the cache waits for the timer.
    if (_flushesInARow < _policy.maxFlushesInARow)
        takeBatchFromCache();
    sendNext();
}

void MeasurementQueue::flush()
{
    takeBatchFromCache();
    sendNext();
}

void MeasurementQueue::takeBatchFromCache()
{
    if (_policy.offline == TransmissionMode::Never || _cache.empty())
        return;
    ++_flushesInARow;
    prune(_cache);
    for (int taken = 0; taken < _policy.maxBatchSize && !_cache.empty(); ++taken)
        _outbox.insert(_cache.extract(_cache.begin()));
}

void MeasurementQueue::prune(Measurements& measurements) const
{
    const auto oldestMs = runtime::uptimeMs() - runtime::Milliseconds(std::chrono::days(_policy.expiryDays)).count();
    // The first entry is the oldest, so the loop can end at the first fresh one. With a limit of
    // 500, adding a 501st drops one.
    while (!measurements.empty()
        && (std::ssize(measurements) > _policy.maxMeasurements || measurements.begin()->second.madeAtMs < oldestMs))
        measurements.erase(measurements.begin());
}

void MeasurementQueue::flushAfter(runtime::Milliseconds delay)
{
    // A flush already due keeps its time, so a run of new measurements cannot put it off.
    if (!_nextFlush.pending())
        _nextFlush.start(delay, {this, &MeasurementQueue::flush});
}

void MeasurementQueue::sendNext()
{
    if (_inFlight || _outbox.empty())
        return;
    _inFlight = _outbox.extract(_outbox.begin());
    _loader->load({_inFlight.mapped().url});
}

void MeasurementQueue::onAnswered()
{
    // Must be empty before sendNext, which otherwise takes the request for still open.
    _inFlight = {};
    _flushesInARow = 0;
    // Empties a large cache in steps: at the default batch size, 120 waiting measurements go as
    // 50, 50 and 20.
    if (_outbox.empty())
        takeBatchFromCache();
    sendNext();
}

void MeasurementQueue::onIoError(const runtime::IoErrorEvent& failure)
{
    // What a server has turned down, or what could not be asked at all, would fare no better a second time.
    if (failure.status() != 0 || failure.error() == runtime::HttpError::BadRequest || !_policy.keepsFailures)
        return onAnswered();

    _cache.insert(std::exchange(_inFlight, {}));
    _cache.merge(_outbox);
    prune(_cache);
    flushAfter(std::chrono::minutes(_policy.minutesToRetry));
}

} // namespace analytics
