#include "player/beacons/PexaLogger.h"

#include "player/beacons/StatsLogger.h"
#include "player/loaders/VantorLoader.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Date.h"
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"

#include <map>

namespace player {

using runtime::encodePathSegment;
using runtime::replaceAll;
using runtime::Value;

bool PexaLogger::ENABLED = true;
std::string PexaLogger::PEXA_BASE_URL;
std::string PexaLogger::DEVICE_TYPE = "-";

namespace {

constexpr int MOST_REPORTS_OF_A_CODE = 100;

struct State {
    std::string programmeId;
    std::string sessionId;
    Value metadata;
    // A page that refuses script access fails every call, so three reports of that are enough.
    std::map<int, int> counts{{2060, MOST_REPORTS_OF_A_CODE - 3}};
    std::shared_ptr<VantorLoader> loader;
} state;

std::string inQuotes(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

/// Some servers refuse a slash in a path segment even when it is escaped.
std::string withoutSlashes(std::string_view text)
{
    return replaceAll(text, "/", "\\");
}

std::string errorContent(int code, std::string_view message, std::string_view detail)
{
    auto content = "{ code: " + std::to_string(code) + ", cdn:" + inQuotes(state.metadata["cdn"].toText())
        + ", bitrate: " + state.metadata["bitrate"].toText()
        + ", format:" + inQuotes(state.metadata["transferFormat"].toText());
    if (!message.empty())
        content += ", message: " + inQuotes(message);
    if (detail = runtime::trim(detail); !detail.empty())
        content += ", detail: " + inQuotes(withoutSlashes(detail));
    return content + " }";
}

std::string baseUrl()
{
    auto base = PexaLogger::PEXA_BASE_URL;
    if (base.empty())
        return "http://" + runtime::Deployment::current().text("hosts.eventLogging") + "/e";
    while (base.ends_with('/'))
        base.pop_back();
    return base;
}

std::string report(std::string_view eventClass, std::string_view content)
{
    const auto programmeId = replaceAll(state.programmeId, ":", "-");
    auto url = baseUrl();
    for (const auto segment : std::initializer_list<std::string_view>{PexaLogger::PRODUCT, PexaLogger::DEVICE_TYPE,
             PexaLogger::COMPONENT_NAME, PexaLogger::COMPONENT_VERSION, programmeId, state.sessionId, eventClass,
             content})
        url += "/" + encodePathSegment(segment);
    url += "?cb=" + runtime::numberText(runtime::epochMs());

    if (PexaLogger::ENABLED) {
        if (!state.loader)
            state.loader = runtime::make<VantorLoader>();
        state.loader->load({.url = url});
    }
    return url;
}

} // namespace

std::string PexaLogger::logError(
    int code, std::string_view message, std::string_view detail, std::string_view errorType)
{
    auto& count = state.counts[code];
    if (count >= MOST_REPORTS_OF_A_CODE)
        return "";
    ++count;

    StatsLogger::trackAction("error_" + std::to_string(code), "error_" + std::string(errorType),
        Value::record({
            {"vantor_id", state.programmeId},
            {"vantor_cdn", state.metadata["cdn"]},
            {"vantor_bitrate", state.metadata["bitrate"]},
            {"vantor_format", state.metadata["transferFormat"]},
        }));
    return report(errorType, errorContent(code, message, detail));
}

std::string PexaLogger::trackPlugin(std::string_view pluginURL, bool unLoaded)
{
    return report(unLoaded ? "unloaded" : "loaded", withoutSlashes(pluginURL));
}

void PexaLogger::setSessionId(std::string_view id)
{
    state.sessionId = id;
}

void PexaLogger::updateProgrammeId(std::string_view id)
{
    state.programmeId = id;
}

void PexaLogger::updateMetadata(const Value& record)
{
    state.metadata = record;
}

void PexaLogger::destroy()
{
    runtime::release(state.loader);
}

void PexaLogger::reset()
{
    ENABLED = true;
    PEXA_BASE_URL.clear();
    DEVICE_TYPE = "-";
    state = {};
}

} // namespace player
