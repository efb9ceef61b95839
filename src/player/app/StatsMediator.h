#pragma once

#include "player/context/ComponentMediator.h"

namespace player {

class VantorLoader;

/// Hands the statistics record to `StatsLogger`, with its beacon base completed from the module's URL: the
/// launch's record at the start, and then each one that is stored.
class StatsMediator final : public ComponentMediator {
public:
    /// The record may be null.
    StatsMediator(
        std::shared_ptr<ApplicationContext> context, std::string_view moduleUrl, std::shared_ptr<StatsData> statsData);

    void start() override;
    void destroy() override;

private:
    void bind() override;
    void setUp(const std::shared_ptr<StatsData>& statsData);

    const std::string _environment;
    const bool _https;
    const std::shared_ptr<StatsData> _launchData;
    std::shared_ptr<VantorLoader> _loader;
};

} // namespace player
