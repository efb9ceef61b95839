#pragma once

#include "analytics/DisplayContext.h"
#include "analytics/Labels.h"
#include "analytics/senders/MeasurementQueue.h"

namespace analytics {

/// The sender of audience measurements, one for the process. A measurement is a GET of the pixel URL with the
/// labels as its query; docs/statistics.md lists those that the tag adds.
class ApplicationTag final : public runtime::Object {
public:
    static constexpr std::string_view VERSION = "2.1311.14";
    /// While the app is in use, the collector hears from it at least this often.
    static constexpr runtime::Milliseconds KEEP_ALIVE_INTERVAL = 15min;

    /// Nothing is measured without a context, a pixel URL and a secret.
    struct Settings {
        DisplayContext context;
        std::string pixelUrl;
        /// It signs measurements, and is never sent.
        std::string publisherSecret;
        std::string customerId;
        std::string appName;
        bool keepAlive = false;
        /// Turns an http pixel URL into https.
        bool secure = false;
    };

    static std::shared_ptr<ApplicationTag> current();
    /// Drops the tag with its timers, its request and all that it has not sent. The next one starts blank.
    static void shutDown();

    ApplicationTag();

    Settings& settings() { return _settings; }
    MeasurementQueue& queue() { return *_queue; }

    /// These travel with every later measurement, under its own labels. No value removes the label.
    void setLabel(std::string_view key, std::optional<std::string_view> value);
    void setLabels(const Labels& labels);
    void measure(std::string_view kind, const Labels& labels);

    void setInForeground(bool inForeground);
    void setPlaybackActive(bool active);

    /// When the tag was made, in seconds since 1970.
    std::int64_t genesisS() const { return _genesisS; }
    /// The same for one device and one publisher, and of no use to another publisher.
    std::string visitorId() const;

private:
    Labels ownLabels(std::string_view kind);
    std::string digest(std::string_view text) const;
    std::string urlWith(const std::string& query) const;
    void scheduleKeepAlive();

    Settings _settings;
    Labels _labels;
    std::shared_ptr<MeasurementQueue> _queue;
    std::int64_t _genesisS;
    std::uint64_t _measurementCount = 0;
    bool _isInForeground = false;
    bool _isPlaybackActive = false;
    runtime::Timeout _keepAlive;
};

} // namespace analytics
