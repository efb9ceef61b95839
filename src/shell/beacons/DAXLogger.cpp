/*
 * Builds the fixed part of a statistics URL once and sends a beacon with further parameters for
 * each tracked action. The fixed part is static state: init fills it, destroy empties it, and
 * trackAction does nothing while it is empty.
 */
#include "shell/beacons/DAXLogger.h"

#include "runtime/base/UriCoding.h"
#include "runtime/net/Beacon.h"
#include "shell/beacons/StatsConstants.h"
#include "shell/utils/ApplicationDefaults.h"

namespace shell {

namespace {

/// Nothing while no beacon is to be sent.
std::optional<std::string> baseUrl;

// Only the value is encoded, so a key must already be fit for a URL. A base ending in "?" takes
// its first parameter without "&": "x?" becomes "x?name=a", then "x?name=a&control_id=b".
void append(std::string& url, std::string_view key, std::string_view value)
{
    if (!url.ends_with('?'))
        url += '&';
    url.append(key).append("=").append(runtime::encodeUriComponent(value));
}

} // namespace

void DAXLogger::init(const Settings& statsData)
{
    // Clears first, so that a disabled setup also ends an earlier enabled one.
    destroy();
    if (!statsData.enabled)
        return;

    auto& url =
        baseUrl.emplace(statsData.customDAXURL.empty() ? ApplicationDefaults::DAX_BASE_URL : statsData.customDAXURL);
    append(url, StatsConstants::FIELD_DAX_TYPE, "hidden");
    append(url, StatsConstants::FIELD_APP_NAME, ApplicationDefaults::APP_NAME);
    append(url, StatsConstants::FIELD_APP_TYPE, ApplicationDefaults::APP_TYPE);
    append(url, StatsConstants::FIELD_APP_VERSION, ApplicationDefaults::APP_VERSION);
    append(url, StatsConstants::FIELD_SESSION_ID, statsData.sessionID);
}

void DAXLogger::destroy()
{
    baseUrl.reset();
}

void DAXLogger::trackAction(std::string_view countername, std::string_view controlID, std::string_view actionType,
    const runtime::Value& additionalData)
{
    if (!baseUrl)
        return;

    // Works on a copy, or the parameters of one action would stay in the URL of the next.
    auto url = *baseUrl;
    append(url, StatsConstants::FIELD_COUNTER_NAME, countername);
    append(url, StatsConstants::FIELD_CONTROL_ID, controlID);
    append(url, StatsConstants::FIELD_ACTION_TYPE, actionType);
    for (const auto& key : additionalData.keys())
        append(url, key, additionalData[key].toText());
    runtime::sendBeacon({url});
}

} // namespace shell
