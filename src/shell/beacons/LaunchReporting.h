#pragma once

#include <string_view>

namespace shell {

class INativeExtensionMediator;
class LaunchParametersMediator;

/// Sets up both of the shell's loggers, as far as the launch allows tracking.
void setLogging(const LaunchParametersMediator& launch, INativeExtensionMediator& device);

/// Counts a start on that page of the statistics, with the device's facts.
void trackStart(
    std::string_view countername, bool isWebIntent, INativeExtensionMediator& device, std::string_view screenClass);

/// Writes each key and value to the log, without the viewer's sign-in token.
void logLaunchStore(std::string_view source, const LaunchParametersMediator& launch);

} // namespace shell
