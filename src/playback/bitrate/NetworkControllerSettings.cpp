/*
 * Builds the default address of the network probe from the deployment's host setting and a fixed
 * path.
 */
#include "playback/bitrate/NetworkControllerSettings.h"

#include "runtime/app/Deployment.h"

namespace playback {

std::string NetworkControllerSettings::defaultNetworkUpMonitorURL()
{
    return "http://" + runtime::Deployment::current().text("hosts.networkStatus") + "/dorvak/network_status.txt";
}

} // namespace playback
