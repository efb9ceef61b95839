/*
 * Forwards each call to the `ApplicationTag` that is current at that moment. Plain properties go
 * to the tag's settings, transmission and cache limits go to the policy of its measurement queue,
 * and events go through `measure()`. Because the state lives in the tag, two objects of this class
 * read and change the same values. `ComScoreDelegate` fills in the settings when it is constructed
 * and sends its view and user action events through here.
 */
#pragma once

#include "analytics/senders/ApplicationTag.h"

namespace analytics {

/// A delegate's way to the process's `ApplicationTag`. It holds nothing, so it never keeps a tag from shutting down.
class CSAppTag {
public:
    // The destructor and `getVersion()` are the virtual members, so a subclass can report another
    // version but cannot override the forwarding.
    virtual ~CSAppTag() = default;

    void setAppContext(const DisplayContext& context) { settings().context = context; }
    void setAppName(std::string_view name) { settings().appName = name; }
    // Returned as a copy, so the text stays valid when the setting changes later.
    std::string getAppName() const { return settings().appName; }
    void setCustomerC2(std::string_view id) { settings().customerId = id; }
    std::string getCustomerC2() const { return settings().customerId; }
    void setPixelURL(std::string_view url) { settings().pixelUrl = url; }
    std::string getPixelURL() const { return settings().pixelUrl; }
    void setPublisherSecret(std::string_view secret) { settings().publisherSecret = secret; }
    std::string getPublisherSecret() const { return settings().publisherSecret; }
    void setKeepAliveEnabled(bool enabled) { settings().keepAlive = enabled; }
    bool isKeepAliveEnabled() const { return settings().keepAlive; }
    void setSecure(bool secure) { settings().secure = secure; }
    bool isSecure() const { return settings().secure; }

    /// No value removes the label.
    void setLabel(std::string_view key, std::optional<std::string_view> value) { tag()->setLabel(key, value); }
    void setLabels(const Labels& labels) { tag()->setLabels(labels); }

    // Live and offline transmission are separate switches. `ComScoreDelegate::allowTransmission()`
    // sets both to the same mode.
    void allowLiveTransmission(TransmissionMode mode) { policy().live = mode; }
    TransmissionMode getLiveTransmissionMode() const { return policy().live; }
    void allowOfflineTransmission(TransmissionMode mode) { policy().offline = mode; }
    TransmissionMode getOfflineTransmissionMode() const { return policy().offline; }
    void errorHandlingEnabled(bool enabled) { policy().keepsFailures = enabled; }
    bool isErrorHandlingEnabled() const { return policy().keepsFailures; }

    // These limits are stored as given, with no range applied here. The units differ: seconds for
    // the flushing interval, days for the expiry, minutes for the retry.
    void setCacheFlushingInterval(int seconds) { policy().flushingIntervalS = seconds; }
    int getCacheFlushingInterval() const { return policy().flushingIntervalS; }
    void setCacheMaxBatchFiles(int count) { policy().maxBatchSize = count; }
    int getCacheMaxBatchFiles() const { return policy().maxBatchSize; }
    void setCacheMaxFlushesInARow(int count) { policy().maxFlushesInARow = count; }
    int getCacheMaxFlushesInARow() const { return policy().maxFlushesInARow; }
    void setCacheMaxMeasurements(int count) { policy().maxMeasurements = count; }
    int getCacheMaxMeasurements() const { return policy().maxMeasurements; }
    void setCacheMeasurementExpiry(int days) { policy().expiryDays = days; }
    int getCacheMeasurementExpiry() const { return policy().expiryDays; }
    void setCacheMinutesToRetry(int minutes) { policy().minutesToRetry = minutes; }
    int getCacheMinutesToRetry() const { return policy().minutesToRetry; }
    void flushCache() { tag()->queue().flush(); }

    // The event methods differ only in the type text they pass on. `aggregate()` has no default
    // for its labels, so its caller must supply them.
    void start(const Labels& labels = {}) { tag()->measure("start", labels); }
    void view(const Labels& labels = {}) { tag()->measure("view", labels); }
    void hidden(const Labels& labels = {}) { tag()->measure("hidden", labels); }
    void aggregate(const Labels& labels) { tag()->measure("aggregate", labels); }

    void onEnterForeground() { tag()->setInForeground(true); }
    void onExitForeground() { tag()->setInForeground(false); }
    // Tells the tag whether media is playing. `ComScoreDelegate` calls this on play, and
    // `onUxInactive()` on pause, buffer and end.
    void onUxActive() { tag()->setPlaybackActive(true); }
    void onUxInactive() { tag()->setPlaybackActive(false); }

    /// In seconds since 1970.
    std::int64_t getGenesis() const { return tag()->genesisS(); }
    std::string getVisitorID() const { return tag()->visitorId(); }
    virtual std::string_view getVersion() const { return ApplicationTag::VERSION; }

private:
    static std::shared_ptr<ApplicationTag> tag() { return ApplicationTag::current(); }
    // The pointer from `tag()` is gone once this returns, so the reference is good only while
    // something else holds the tag. Use it at once and do not store it.
    static ApplicationTag::Settings& settings() { return tag()->settings(); }
    static MeasurementQueue::Policy& policy() { return tag()->queue().policy(); }
};

} // namespace analytics
