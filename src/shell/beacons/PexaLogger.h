#pragma once

#include <string>
#include <string_view>

namespace shell {

/// Reports the shell's failures to the event-logging service. It sends and forgets.
struct PexaLogger {
    /// The name, the version and the model come URL-encoded; the session id does not.
    static void init(bool enabled, std::string_view applicationName, std::string_view applicationVersion,
        std::string_view daxSessionID, std::string_view deviceModel);
    /// Holds until the next `init`, and does nothing before the first.
    static void setPexaURL(std::string_view url);
    static void destroy();

    /// Gives the beacon's URL, also when it is not sent; the empty text before `init`.
    static std::string logError(
        int code, std::string_view message = {}, std::string_view detail = {}, std::string_view errorType = "error");
};

} // namespace shell
