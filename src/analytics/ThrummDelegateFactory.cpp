/*
 * Creates the delegates that the configuration enables and returns them in a map under fixed short
 * keys. If the main switch is not true, the map is empty whatever the other switches say.
 */
#include "analytics/ThrummDelegateFactory.h"

#include "analytics/delegates/CSAppTag.h"
#include "analytics/delegates/ComScoreDelegate.h"
#include "analytics/delegates/RumDelegate.h"
#include "analytics/delegates/SpringDelegate.h"
#include "analytics/senders/StreamingTag.h"
#include "runtime/base/Number.h"

#include <cmath>

namespace analytics {

namespace {

/// Stricter than the client's rule, which lets anything follow the digits.
bool isDebug(const Config& config)
{
    // Both tests are needed: "2" counts as debug, while "2x" is not a number as a whole and does
    // not, though the client would read it as 2.
    const auto level = config.text(ThrummConfigKeys::THRUMM_DEBUG);
    return !std::isnan(runtime::parseNumber(level)) && runtime::parseLeadingInteger(level) > 0;
}

} // namespace

Delegates DefaultDelegateFactory::getDelegates(std::string_view appName, ApplicationType appType,
    std::string_view startCounterName, const DisplayContext& context, const Config& config)
{
    Delegates delegates;
    if (!config.isTrue(ThrummConfigKeys::THRUMM_ENABLED))
        return delegates;

    if (config.isTrue(ThrummConfigKeys::CS_ENABLED)) {
        // Outside debug mode an unsupported version costs only this delegate, and the ones below
        // are still made. Other exceptions leave the method, and the client then ends up with no
        // delegates.
        try {
            delegates.emplace("csd",
                runtime::make<ComScoreDelegate>(appName, appType, startCounterName, context,
                    runtime::make<StreamingTag>(), std::make_shared<CSAppTag>(), config));
        } catch (const UnsupportedComscoreVersion&) {
            if (isDebug(config))
                throw;
        }
    }
    if (config.isTrue(ThrummConfigKeys::RUM_ENABLED))
        delegates.emplace("rum", runtime::make<RumDelegate>(appName, config));
    if (config.isTrue(ThrummConfigKeys::SPRING_ENABLED))
        delegates.emplace("spring", runtime::make<SpringDelegate>(isDebug(config)));
    return delegates;
}

} // namespace analytics
