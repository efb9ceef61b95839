#include "player/beacons/StatsLogger.h"

#include "player/loaders/VantorLoader.h"
#include "player/records/StatsData.h"
#include "runtime/base/LooseRecord.h"
#include "runtime/base/UriCoding.h"

namespace player {

using runtime::Value;

namespace {

struct State {
    std::shared_ptr<VantorLoader> loader;
    std::shared_ptr<StatsData> data;
    std::string fixedRequest;
    std::string lastAction;
    bool enableWyvelReporting = false;
    StatsLogger::ReportAction wyvelReportAction;
} state;

void addField(std::string& request, std::string_view key, const Value& value)
{
    if (!request.ends_with('?'))
        request += '&';
    request.append(key).append("=").append(runtime::encodeUriComponent(value.isAbsent() ? "null" : value.toText()));
}

std::string fixedRequestFor(const StatsData& data)
{
    auto request = data.daxBaseURL;
    addField(request, StatsData::FIELD_COUNTER_NAME, data.counterName);
    addField(request, StatsData::FIELD_DAX_TYPE, StatsData::DAX_TYPE);
    addField(request, StatsData::FIELD_APP_NAME, data.appName);
    addField(request, StatsData::FIELD_APP_TYPE, data.appType);
    addField(request, StatsData::FIELD_APP_VERSION, data.appVersion);
    addField(request, StatsData::FIELD_MEDIAPLAYER_NAME, data.mediaPlayerName);
    addField(request, StatsData::FIELD_MEDIAPLAYER_TYPE, data.mediaPlayerType);
    addField(request, StatsData::FIELD_MEDIAPLAYER_VERSION, data.mediaPlayerVersion);
    return request;
}

} // namespace

void StatsLogger::init(std::shared_ptr<VantorLoader> loader, std::shared_ptr<StatsData> statsData)
{
    destroy();
    state.fixedRequest = fixedRequestFor(*statsData);
    state.loader = std::move(loader);
    state.data = std::move(statsData);
}

void StatsLogger::destroy()
{
    runtime::release(state.loader);
    state.data = nullptr;
}

void StatsLogger::reset()
{
    state = {};
}

void StatsLogger::trackAction(
    std::string_view controlID, std::string_view actionType, const Value& additionalData, bool track)
{
    state.lastAction = actionType;
    if (!state.data || !state.data->daxReportingEnabled || !track)
        return;

    auto request = state.fixedRequest;
    addField(request, StatsData::FIELD_CONTROL_ID, controlID);
    addField(request, StatsData::FIELD_ACTION_TYPE, actionType);
    for (const auto& key : additionalData.keys())
        addField(request, key, additionalData[key]);
    if (const auto& url = state.data->playlistURL; !url.empty() && url != StatsData::DEFAULT_PLAYLIST_URL)
        addField(request, StatsData::FIELD_PLAYLIST_URL, url);
    state.loader->load({.url = request});

    userAction(actionType, controlID, additionalData);
}

void StatsLogger::userAction(std::string_view actionType, std::string_view actionName, const Value& additionalData)
{
    if (!state.enableWyvelReporting)
        return;
    const auto labels = additionalData.asRecord();
    state.wyvelReportAction(std::string(actionType), std::string(actionName),
        labels ? std::make_shared<runtime::LooseRecord>(*labels) : nullptr);
}

std::shared_ptr<StatsData> StatsLogger::statsData()
{
    return state.data;
}

const std::string& StatsLogger::lastAction()
{
    return state.lastAction;
}

bool StatsLogger::enableWyvelReporting()
{
    return state.enableWyvelReporting;
}

void StatsLogger::setEnableWyvelReporting(bool enabled)
{
    state.enableWyvelReporting = enabled;
}

void StatsLogger::setWyvelReportAction(ReportAction action)
{
    state.wyvelReportAction = std::move(action);
}

} // namespace player
