#pragma once

#include "runtime/base/Timeout.h"

#include <map>
#include <string>

namespace runtime {
class IoErrorEvent;
class UrlLoader;
} // namespace runtime

namespace analytics {

enum class TransmissionMode { Default, Never };

/// Sends audience measurements one at a time, oldest first. What may not or cannot be sent waits in the offline
/// cache, which lives in memory. Dropping the queue ends its request and its timers.
class MeasurementQueue final : public runtime::Object {
public:
    struct Policy {
        /// Whether a new measurement is sent instead of cached, and whether the cache is sent.
        TransmissionMode live = TransmissionMode::Default;
        TransmissionMode offline = TransmissionMode::Default;
        /// Whether a measurement that got no answer is cached instead of lost.
        bool keepsFailures = true;
        /// Beyond these two, the oldest are dropped.
        int maxMeasurements = 500;
        int expiryDays = 7;
        /// How many measurements one flush takes from the cache.
        int maxBatchSize = 50;
        /// After that many flushes of which none got through, new measurements no longer cause one.
        int maxFlushesInARow = 5;
        /// The cache is flushed this long after a failure, and above 0 this long after a measurement was cached.
        int minutesToRetry = 5;
        int flushingIntervalS = 0;
    };

    Policy& policy() { return _policy; }

    void add(std::string url);
    /// Does nothing while offline transmission is off.
    void flush();

private:
    struct Measurement {
        std::string url;
        double madeAtMs;
    };
    /// By the order in which they were made.
    using Measurements = std::map<std::uint64_t, Measurement>;

    void onCreated() override;
    void takeBatchFromCache();
    void prune(Measurements& measurements) const;
    void flushAfter(runtime::Milliseconds delay);
    void sendNext();
    void onAnswered();
    void onIoError(const runtime::IoErrorEvent& failure);

    Policy _policy;
    std::shared_ptr<runtime::UrlLoader> _loader;
    Measurements _cache;
    Measurements _outbox;
    Measurements::node_type _inFlight;
    std::uint64_t _count = 0;
    int _flushesInARow = 0;
    runtime::Timeout _nextFlush;
};

} // namespace analytics
