#include "player/app/StatsMediator.h"

#include "player/app/Configuration.h"
#include "player/beacons/StatsLogger.h"
#include "player/loaders/URLUtils.h"
#include "player/loaders/VantorLoader.h"
#include "player/records/StatsData.h"
#include "runtime/base/Text.h"

namespace player {

StatsMediator::StatsMediator(
    std::shared_ptr<ApplicationContext> context, std::string_view moduleUrl, std::shared_ptr<StatsData> statsData)
    : ComponentMediator(std::move(context))
    , _environment(URLUtils::getCurrentDomain(moduleUrl))
    , _https(URLUtils::getHttpsState(moduleUrl))
    , _launchData(std::move(statsData))
{
}

void StatsMediator::start()
{
    ComponentMediator::start();
    setUp(_launchData);
}

void StatsMediator::destroy()
{
    ComponentMediator::destroy();
    runtime::release(_loader);
}

void StatsMediator::bind()
{
    bindToData(ApplicationContext::STATS_DATA.orNull(), {this, &StatsMediator::setUp});
}

void StatsMediator::setUp(const std::shared_ptr<StatsData>& statsData)
{
    if (!statsData)
        return;
    auto& base = statsData->daxBaseURL;
    if (base.empty())
        base = (_https ? "https:" : "http:") + Configuration::DAX_URL();
    base = runtime::replaceFirst(base, Configuration::STATS_ENVIRONMENT_TOKEN, _environment);

    if (!_loader)
        _loader = runtime::make<VantorLoader>();
    StatsLogger::init(_loader, statsData);
}

} // namespace player
