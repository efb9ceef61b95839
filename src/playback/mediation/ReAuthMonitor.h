#pragma once

#include "playback/model/MediaParserResult.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"

namespace playback {

/// Raises `MediationEvent::REQUEST_REAUTHORISATION`, once, shortly before an answer's authorisation ends.
class ReAuthMonitor : public runtime::EventDispatcher {
public:
    /// Renewals are spread over this last share of the authorisation's life, so that the audience of a live
    /// event does not ask all at once.
    static constexpr double AUTH_OFFSET_PERCENTAGE = 0.1;
    /// In seconds. Nothing is renewed sooner than this.
    static constexpr double MINIMUM_OFFSET_LENGTH = 1200;
    /// Nothing is renewed unless the media outlives the authorisation by this much.
    static constexpr double TWENTY_MINUTES_IN_MILLISECONDS = 20 * 60 * 1000;

    /// The delay counts from now. Where connections differ, the shortest authorisation decides.
    void update(const ReAuthExpiryData& expiry);
    void destroy();

protected:
    virtual void initTimer(runtime::Milliseconds delay);

private:
    void requestReauthorisation();

    runtime::Timeout _timer;
};

} // namespace playback
