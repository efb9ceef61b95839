/*
 * Connects the host page with the shared data store in both directions. A CALL_FROM_PAGE event
 * from the bus goes through the table in onHostCall to one private handler, which turns the
 * payload into a record, or stores it as it came, under a key of ApplicationContext. In the other
 * direction, SHOW_GUIDANCE makes it read the playlist back from the store and send its guidance to
 * the host. The object keeps no state of its own between calls. start and destroy have to name the
 * same event and method pairs, so a listener added to one belongs in the other as well.
 */
#include "player/app/ApplicationMediator.h"

#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5APICalls.h"
#include "player/host/HTML5EventMappings.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/ExternalProperties.h"
#include "player/records/Playlist.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"
#include "player/records/VantorError.h"
#include "runtime/base/Log.h"

namespace player {

using runtime::Value;

void ApplicationMediator::start()
{
    ComponentMediator::start();
    SimpleEventBus::addEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &ApplicationMediator::onHostCall});
    SimpleEventBus::addEventListener(ExternalEvent::SHOW_GUIDANCE, {this, &ApplicationMediator::showGuidance});
}

void ApplicationMediator::destroy()
{
    ComponentMediator::destroy();
    SimpleEventBus::removeEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &ApplicationMediator::onHostCall});
    SimpleEventBus::removeEventListener(ExternalEvent::SHOW_GUIDANCE, {this, &ApplicationMediator::showGuidance});
}

void ApplicationMediator::onHostCall(const ExternalEvent& call)
{
    // The first entry whose name equals externalType handles the call, and a name that is not in
    // the table is passed over in silence. That silence is needed: PluginsMediator listens to the
    // same event, so its load and unload calls arrive here too.
    static constexpr std::pair<std::string_view, void (ApplicationMediator::*)(const Value&)> HANDLERS[]{
        {HTML5APICalls::SET_UI_OPTIONS, &ApplicationMediator::setUIOptions},
        {HTML5APICalls::UPDATE_GUIDANCE, &ApplicationMediator::updateGuidance},
        {HTML5APICalls::CC_INFO, &ApplicationMediator::setCastInfo},
        {HTML5APICalls::SET_DATA, &ApplicationMediator::setData},
        {HTML5APICalls::SET_POSTER_IMAGE, &ApplicationMediator::setPoster},
        {HTML5APICalls::PAUSE_AT, &ApplicationMediator::setPauseTimes},
        {HTML5APICalls::WEBCAST_DATA, &ApplicationMediator::setWebcastData},
        {HTML5APICalls::SET_UI_INFO, &ApplicationMediator::setUIinfo},
        {HTML5APICalls::SHOW_ERROR, &ApplicationMediator::showError},
    };
    for (const auto& [name, handle] : HANDLERS) {
        if (name == call.externalType)
            return (this->*handle)(call.payload);
    }
}

void ApplicationMediator::showGuidance()
{
    const auto playlist = dataStore().getData(ApplicationContext::PLAYLIST);
    if (playlist && playlist->hasGuidance()) {
        ExternalEvent::send(HTML5EventMappings::GUIDANCE_SHOW,
            Value::record({{"title", playlist->title}, {"warning", playlist->guidanceWarning()}}));
    }
}

void ApplicationMediator::setUIOptions(const Value& payload)
{
    // The options are parsed first, so the highlight colour copied to the external properties is
    // the one in force after this payload. Both lambdas hold their own copies of what they use and
    // do not depend on the caller's reference.
    const auto update = [this, payload](UIOptions& options) {
        options.parse(payload);
        dataStore().updateObject(ApplicationContext::EXTERNAL_PROPERTIES,
            {this, [colour = options.colour](ExternalProperties& stored) { stored.uxHighlightColour = colour; }});
    };
    dataStore().updateObject(ApplicationContext::UI_OPTIONS, {this, update});
}

void ApplicationMediator::updateGuidance(const Value& payload)
{
    dataStore().updateObject(ApplicationContext::EXTERNAL_PROPERTIES,
        {this, [payload](ExternalProperties& stored) { stored.parse(payload); }});
}

void ApplicationMediator::setCastInfo(const Value& payload)
{
    dataStore().setData(ApplicationContext::CHROMECAST_INFO, std::make_shared<ChromecastInfo>(payload), true);
}

void ApplicationMediator::setData(const Value& payload)
{
    // The host chooses the key here, so a call whose name is missing or empty is dropped before it
    // reaches the store.
    if (!payload["name"].truthy())
        return;
    const auto name = payload["name"].toText();
    // A failure for a host-chosen name ends here: it goes to the trace and to the host's log, and
    // does not travel back through the event dispatch.
    try {
        dataStore().setData(name, payload["data"]);
    } catch (const std::exception& error) {
        const auto message = "Error with setData for " + name + ": " + error.what();
        runtime::trace(message);
        ExternalEvent::log(message);
    }
}

void ApplicationMediator::setPoster(const Value& payload)
{
    dataStore().setData(ApplicationContext::POSTER_IMAGE, payload);
}

void ApplicationMediator::setPauseTimes(const Value& payload)
{
    dataStore().setData(ApplicationContext::PAUSE_TIMES, payload.asList());
}

void ApplicationMediator::setWebcastData(const Value& payload)
{
    dataStore().setData(ApplicationContext::WEBCAST_DATA, std::make_shared<WebcastData>(payload));
}

void ApplicationMediator::setUIinfo(const Value& payload)
{
    // Stored by the key's name, as in setData, so the payload goes in as it came and is not built
    // into a record.
    dataStore().setData(ApplicationContext::UI_INFO.name, payload, true);
}

void ApplicationMediator::showError(const Value& payload)
{
    // Only a text becomes the title. A payload such as the number 5 is not converted, but the
    // error is still stored, without a title.
    const auto title = payload.isText() ? OptionalText(payload.toText()) : std::nullopt;
    dataStore().setData(ApplicationContext::VANTOR_ERROR, std::make_shared<VantorError>(title), true);
}

} // namespace player
