/*
 * Turns the launch parameters into the settings of the two loggers, reports a start with the
 * device's facts, and writes the launch store to the log. The functions keep no state of their
 * own. A start is counted only if setLogging has run before it with reporting allowed, since the
 * statistics logger is otherwise silent.
 */
#include "shell/beacons/LaunchReporting.h"

#include "runtime/base/UriCoding.h"
#include "shell/beacons/DAXLogger.h"
#include "shell/beacons/PexaLogger.h"
#include "shell/beacons/StatsConstants.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersMediator.h"
#include "shell/launch/SamlToken.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/utils/ApplicationDefaults.h"
#include "shell/utils/Logger.h"

namespace shell {

using runtime::encodeUriComponent;
using Key = LaunchConstants;

void setLogging(const LaunchParametersMediator& launch, INativeExtensionMediator& device)
{
    const auto text = [&](std::string_view key) { return launch.getValue(key).as<std::string>(); };
    // Do-not-track overrules both switches. Without it, a switch missing from the launch counts as
    // "true", and one set to "false" turns its logger off.
    const auto allows = [&](std::string_view reporting) {
        return !launch.getValueAsBoolean(Key::DO_NOT_TRACK) && launch.getValueOrDefault(reporting, "true") == "true";
    };

    PexaLogger::init(allows(Key::ENABLE_PEXA), encodeUriComponent(ApplicationDefaults::APP_NAME),
        encodeUriComponent(ApplicationDefaults::APP_VERSION), text(Key::DAX_SESSION_ID),
        encodeUriComponent(device.getModelName()));
    // Has to follow init, which puts the default URL in place and would overwrite this one.
    if (launch.hasValue(Key::PEXA_URL))
        PexaLogger::setPexaURL(text(Key::PEXA_URL));

    DAXLogger::init({
        .enabled = allows(Key::ENABLE_DAX_REPORTING),
        .sessionID = text(Key::DAX_SESSION_ID),
        .customDAXURL = text(Key::CUSTOM_DAX_URL),
    });
}

void trackStart(
    std::string_view countername, bool isWebIntent, INativeExtensionMediator& device, std::string_view screenClass)
{
    const auto action = isWebIntent ? StatsConstants::ACTION_LOAD_FROM_WEB : StatsConstants::ACTION_LOAD_FROM_INTENT;
    // A model "A B" is passed as "A%20B" and leaves the logger as "A%2520B". Dropping the first
    // encoding would count the same model under a new name.
    DAXLogger::trackAction(countername, "", action,
        runtime::Value::record({
            // The logger encodes it once more, and that is the form under which models are counted.
            {"deviceModel", encodeUriComponent(device.getModelName())},
            {"isMain", device.isMainProfileSupported()},
            {"arch", device.getDeviceChipset()},
            {"osVersion", device.getOSVersion()},
            {"deviceType", screenClass},
        }));
}

void logLaunchStore(std::string_view source, const LaunchParametersMediator& launch)
{
    for (const auto& key : launch.keyValueStore().keys()) {
        const auto value = launch.getValue(key).toText();
        // The playlist object alone passes through withoutSamlToken; other values are logged as
        // they stand.
        Logger::log(source, key + ":" + (key == Key::PLAYLIST_OBJECT ? withoutSamlToken(value) : value));
    }
}

} // namespace shell
