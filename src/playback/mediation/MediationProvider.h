#pragma once

#include "core/EventHandler.h"
#include "playback/mediation/MediationEvent.h"
#include "playback/mediation/MediationServiceFactory.h"

namespace playback {

class ReAuthMonitor;

/// Asks media selection what an item can be played from, and asks again whenever the answer's authorisation is
/// about to end. It serves one item at a time.
///
/// The first answer is `CAPTIONS_SUCCESS`, if it names captions, and then `TOBRIN_SUCCESS` or `SUCCESS`; each
/// later one is `REAUTH_SUCCESS`. A failure is one `InternalErrorEvent`, and is never retried. A listener may
/// start another request, or destroy the provider, from inside any of these.
class MediationProvider : public runtime::EventDispatcher {
public:
    explicit MediationProvider(MediationProfile profile);

    /// Abandons the earlier request. One that cannot be formed fails inside this call.
    void requestMediation(const std::optional<MediationProviderRequestData>& request);

    /// While it is false, a renewal that falls due waits. Each request sets it.
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

    /// Ends the renewals of this request for good: the one that is timed, waiting or under way.
    void destroyReAuthMonitor();
    void destroy();

protected:
    virtual std::shared_ptr<MediationService> createMediationService(const MediationProviderRequestData& request);
    virtual std::shared_ptr<ReAuthMonitor> createReAuthMonitor();

private:
    void listenToService();
    void onAnswer(const MediationEvent& answer);
    void onServiceFailure(const MediationEvent& failure);
    void onInvalidMediationUrl();
    void onRenewalDue();

    void reportFirstAnswer(const MediaParserResult& result);
    void armRenewal(const ReAuthExpiryData& expiry);
    void reset();
    void releaseService();

    MediationServiceFactory _factory;
    std::shared_ptr<MediationService> _service;
    core::EventHandler _serviceEvents;
    std::shared_ptr<ReAuthMonitor> _monitor;
    /// Changes whenever a request is abandoned, which a listener may cause.
    unsigned _session = 0;
    bool _enabled = false;
    bool _answered = false;
    bool _renewalsEnded = false;
    bool _renewalQueued = false;
};

} // namespace playback
