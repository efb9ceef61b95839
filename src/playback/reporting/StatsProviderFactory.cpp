/*
 * Chooses between the reporting provider and a silent one, so that callers can make the same calls
 * whether or not statistics are enabled.
 */
#include "playback/reporting/StatsProviderFactory.h"

#include "playback/reporting/EmptyStatsProvider.h"
#include "playback/reporting/StatsProvider.h"

namespace playback {

std::shared_ptr<IPageStatsProvider> StatsProviderFactory::createStatsProvider(
    bool enabled, std::shared_ptr<StatsProfile> profile)
{
    if (!enabled)
        return runtime::make<EmptyStatsProvider>();
    return runtime::make<StatsProvider>(std::move(profile));
}

} // namespace playback
