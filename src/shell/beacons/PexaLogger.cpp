/*
 * Puts an error report into the path of a URL and sends it as a beacon. Static setup, made by init
 * and dropped by destroy, holds the base URL and the sender's segments; logError adds the error
 * type, the content and the time. Without setup there is no URL at all, while a disabled setup
 * still yields one.
 */
#include "shell/beacons/PexaLogger.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Date.h"
#include "runtime/base/Log.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "runtime/net/Beacon.h"

namespace shell {

namespace {

constexpr auto PRODUCT = "corrabine";
constexpr auto PROGRAMME_ID = "unknown";

struct Setup {
    bool enabled;
    std::string baseUrl;
    /// The segments that say who reports.
    std::string senderPath;
};

std::optional<Setup> setup;

// Leaves out an empty message and a blank detail. Code 7, message "m" and detail " a/b " give {
// code: 7, message: "m", detail: "a\b" }.
std::string contentOf(int code, std::string_view message, std::string_view detail)
{
    auto content = "{ code: " + std::to_string(code);
    if (!message.empty())
        content += ", message: \"" + std::string(message) + '"';
    // Some servers refuse a slash in a path segment even when it is escaped.
    if (detail = runtime::trim(detail); !detail.empty())
        content += ", detail: \"" + runtime::replaceAll(detail, "/", "\\") + '"';
    return content + " }";
}

} // namespace

void PexaLogger::init(bool enabled, std::string_view applicationName, std::string_view applicationVersion,
    std::string_view daxSessionID, std::string_view deviceModel)
{
    setup = Setup{
        .enabled = enabled,
        .senderPath =
            runtime::join({PRODUCT, std::string(deviceModel), std::string(applicationName),
                              std::string(applicationVersion), PROGRAMME_ID, runtime::encodePathSegment(daxSessionID)},
                "/"),
    };
    // Comes after the setup is made, as setPexaURL ignores a call without one.
    setPexaURL("http://" + runtime::Deployment::current().text("hosts.eventLogging") + "/e/");
}

void PexaLogger::setPexaURL(std::string_view url)
{
    // Cuts all trailing slashes, since logError joins with its own: "host/e/" becomes "host/e".
    // For a text of slashes alone the search gives npos, and npos + 1 is 0, which leaves an empty
    // base.
    if (setup)
        setup->baseUrl = url.substr(0, url.find_last_not_of('/') + 1);
}

void PexaLogger::destroy()
{
    setup.reset();
}

std::string PexaLogger::logError(
    int code, std::string_view message, std::string_view detail, std::string_view errorType)
{
    if (!setup)
        return {};

    // The whole content is encoded as one piece, so a slash in the message does not open a further
    // path segment.
    const auto content = runtime::encodeUriComponent(contentOf(code, message, detail));
    const auto url = runtime::join({setup->baseUrl, setup->senderPath, std::string(errorType), content}, "/")
        + "?cb=" + runtime::numberText(runtime::epochMs());
    if (setup->enabled)
        runtime::sendBeacon({url}, [] { runtime::trace("PEXA log failed ioError"); });
    return url;
}

} // namespace shell
