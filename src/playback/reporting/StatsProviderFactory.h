#pragma once

#include "playback/reporting/IPageStatsProvider.h"

namespace playback {

struct StatsProviderFactory {
    /// When it is not enabled, a provider that does nothing.
    static std::shared_ptr<IPageStatsProvider> createStatsProvider(bool enabled, std::shared_ptr<StatsProfile> profile);
};

} // namespace playback
