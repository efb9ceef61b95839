/*
 * Composes the shell's identity and addresses once at startup from the application descriptor, the
 * deployment's settings and the device. The results sit in static members, which stay empty, or
 * "-" for the device type, until `init` has run.
 */
#include "shell/utils/ApplicationDefaults.h"

#include "runtime/app/Application.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "shell/native/INativeExtensionMediator.h"

namespace shell {

void ApplicationDefaults::init(bool isAmazon, const runtime::Application& application, INativeExtensionMediator& device)
{
    const auto& deployment = runtime::Deployment::current();
    APP_NAME = runtime::toLower(application.descriptor().fileName);
    APP_VERSION = application.descriptor().versionNumber;
    DEVICE_TYPE = device.getModelName();

    DAX_BASE_URL =
        "http://" + deployment.text("hosts.usageStatistics") + "/" + deployment.text("statistics.accountPath") + "/s?";
    // Needs APP_VERSION from above: version 1.2 on Android ends in "/dorvak/config/mobile/1.2/",
    // and the policy then lies at "/dorvak/config/mobile/1.2/android/policy.json".
    CONFIG_BASE_URL = "http://" + deployment.text("hosts.configuration") + "/dorvak/config/mobile/" + APP_VERSION + "/";

    const auto platformFolder = CONFIG_BASE_URL + (isAmazon ? "kindle/" : "android/");
    POLICY_FILE_URL = platformFolder + "policy.json";
    CONFIG_FILE_URL = platformFolder + "config.json";
    MORE_STORE_URL = isAmazon ? "amzn://apps/android?asin=" + deployment.text("app.amazonStoreId") + "&showAll=1"
                              : "market://search?q=pub:Halvering+for+the+Ordwyn";
}

} // namespace shell
