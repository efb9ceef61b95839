#include "playback/mediation/ReAuthMonitor.h"

#include "playback/mediation/MediationEvent.h"
#include "playback/model/DateUtils.h"
#include "runtime/base/Random.h"

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

constexpr runtime::Milliseconds LONGEST_DELAY{std::numeric_limits<std::int32_t>::max()};

bool mediaOutlivesAuthorisation(const ReAuthExpiryData& expiry)
{
    double authorisationEnds = runtime::NaN;
    for (const auto& text : expiry.authExpiresArray)
        authorisationEnds = std::fmin(authorisationEnds, DateUtils::parseISO8601Date(text));
    return std::ranges::any_of(expiry.expiresArray, [&](const auto& text) {
        return DateUtils::parseISO8601Date(text) - ReAuthMonitor::TWENTY_MINUTES_IN_MILLISECONDS >= authorisationEnds;
    });
}

} // namespace

void ReAuthMonitor::update(const ReAuthExpiryData& expiry)
{
    if (expiry.authExpiresOffsetArray.empty() || !mediaOutlivesAuthorisation(expiry))
        return;

    const double offset = std::ranges::min(expiry.authExpiresOffsetArray);
    const double spread = offset * AUTH_OFFSET_PERCENTAGE;
    const double base = offset - spread;
    if (base < MINIMUM_OFFSET_LENGTH)
        return;

    const runtime::Seconds delay{base + runtime::roundHalfUp(runtime::randomFraction() * 100) * spread / 100};
    if (delay < LONGEST_DELAY)
        initTimer(delay);
}

void ReAuthMonitor::destroy()
{
    _timer.cancel();
}

void ReAuthMonitor::initTimer(runtime::Milliseconds delay)
{
    _timer.start(delay, {this, &ReAuthMonitor::requestReauthorisation});
}

void ReAuthMonitor::requestReauthorisation()
{
    dispatchEvent(MediationEvent(MediationEvent::REQUEST_REAUTHORISATION));
}

} // namespace playback
