#pragma once

#include "runtime/app/Deployment.h"

namespace player {

struct Configuration {
    /// Stands for the statistics environment in the base of the usage beacons.
    static constexpr std::string_view STATS_ENVIRONMENT_TOKEN = "{STATS_ENVIRONMENT_TOKEN}";

    /// The default base of the usage beacons, without a scheme.
    static std::string DAX_URL()
    {
        return "//" + runtime::Deployment::current().text("hosts.usageStatistics") + "/ordwyn/"
            + std::string(STATS_ENVIRONMENT_TOKEN) + "/s?";
    }
};

} // namespace player
