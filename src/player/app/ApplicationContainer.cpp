/*
 * Builds the player in stages, reports it to the host and takes it down again. `start` fills the
 * data store and loads the translations, whose completion runs `build`. That sets up the display,
 * the host interface, the layers and the mediators, in an order on which later steps depend. The
 * report waits until the host is ready, and is repeated once unless the host calls in the
 * meantime. `destroy` can arrive in the middle of a build, so `_building` and `_destroyed`
 * together put the teardown off until the build has ended.
 */
#include "player/app/ApplicationContainer.h"

#include "playback/model/Version.h"
#include "player/Statics.h"
#include "player/accessibility/AccessibilityMediator.h"
#include "player/app/ApplicationMediator.h"
#include "player/app/DebugContextMenuMediator.h"
#include "player/app/PluginsMediator.h"
#include "player/app/StageMediator.h"
#include "player/app/StatsMediator.h"
#include "player/app/UIActiveHelper.h"
#include "player/beacons/PexaLogger.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/ControlsMediator.h"
#include "player/controls/bar/ControlBarMediator.h"
#include "player/controls/markers/MarkersMediator.h"
#include "player/controls/seekbar/SeekBarMediator.h"
#include "player/facade/PlayerMediator.h"
#include "player/guidance/GuidanceControlsMediator.h"
#include "player/guidance/GuidanceWarningMediator.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/host/MobileExternalInterfaceManager.h"
#include "player/kit/ClickHandler.h"
#include "player/kit/DPIcalculator.h"
#include "player/overlays/BackgroundMediator.h"
#include "player/overlays/BufferMediator.h"
#include "player/overlays/CtaMediator.h"
#include "player/overlays/ErrorMediator.h"
#include "player/overlays/HoldingImageMediator.h"
#include "player/plugins/ModuleLoader.h"
#include "player/plugins/PluginLoader.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/MediaInfo.h"
#include "player/records/StatsData.h"
#include "player/records/UIOptions.h"
#include "player/subtitles/SubtitlesMediator.h"
#include "player/texts/TranslationManager.h"
#include "runtime/display/Stage.h"

namespace player {

using core::Utils;
using runtime::make;
using runtime::Stage;
using runtime::Value;

namespace {

// An empty value leaves the logger's setting as it was. The settings are statics of the logger, so
// they are not tied to this container.
void configureEventLogging(const Value& parameters)
{
    if (const auto base = parameters["customPexaBaseURL"].as<std::string>(); !base.empty())
        PexaLogger::PEXA_BASE_URL = base;
    if (const auto deviceType = parameters["deviceType"].as<std::string>(); !deviceType.empty())
        PexaLogger::DEVICE_TYPE = deviceType;
    // The text is tested first, so that an empty value is not taken for a "no".
    if (const auto enabled = parameters["enablePexaReporting"]; !enabled.as<std::string>().empty())
        PexaLogger::ENABLED = Utils::toBoolean(enabled);
    // This comes last so that it wins: with both `enablePexaReporting` and `noTracking` true,
    // logging ends up off.
    if (Utils::toBoolean(parameters["noTracking"]))
        PexaLogger::ENABLED = false;
}

} // namespace

ApplicationContainer::ApplicationContainer(std::weak_ptr<Stage> stage, std::weak_ptr<runtime::Sprite> main,
    const Value& loadParameters, std::weak_ptr<bridge::IShellBridge> bridge)
    : _stage(std::move(stage))
    , _main(std::move(main))
    , _bridge(std::move(bridge))
    , _moduleUrl(loadParameters["url"].as<std::string>())
    , _parameters(loadParameters["parameters"])
    , _context(make<ApplicationContext>())
    , _stageListeners(_stage)
{
}

void ApplicationContainer::start()
{
    // The build can run inside this call, and the host may let go of the container during it. This
    // reference keeps the object alive until `start` returns.
    const auto self = runtime::shared(this);
    _context->dataStore().setData(ApplicationContext::AUTO_PLAY, false);
    _context->dataStore().setData("PellmoraVersion", core::edition::Version::VERSION_STRING);
    applyLaunchParameters();

    // A teardown inside `init` releases the member, and the local copy keeps the manager alive
    // until `init` is done.
    const auto translations = _translations = make<TranslationManager>();
    // The listener has to be in place before `init`, which can complete before it returns.
    translations->addEventListener(runtime::Event::COMPLETE, {this, &ApplicationContainer::build});
    translations->init(_externalProperties->localePath.value_or(""), _externalProperties->lang.value_or(""));
}

void ApplicationContainer::destroy()
{
    _destroyed = true;
    // There is no host yet if the player is destroyed while its translations are still loading.
    if (_host)
        _host->destroy();
    // Mediators are not made to start in a dead context, so a build under way finishes first, unheard.
    if (!_building)
        tearDown();
}

void ApplicationContainer::applyLaunchParameters()
{
    if (_parameters.has("jsCallbackMethod"))
        ExternalInterfaceManager::EXTERNAL_API_HANDLE_EVENT = _parameters["jsCallbackMethod"].as<std::string>();
    configureEventLogging(_parameters);

    const auto statsData = std::make_shared<StatsData>(_parameters);
    PexaLogger::setSessionId(statsData->daxSessionID);
    // This mediator starts before the records below are stored, so it cannot count on them at its
    // start. It is also the first in `_mediators`, and so the first of them to be destroyed.
    add<StatsMediator>(_moduleUrl, statsData);

    auto& store = _context->dataStore();
    _externalProperties = std::make_shared<ExternalProperties>(_parameters);
    store.setData(ApplicationContext::EXTERNAL_PROPERTIES, _externalProperties);
    store.setData(ApplicationContext::UI_OPTIONS, std::make_shared<UIOptions>());
    store.setData(ApplicationContext::MEDIA_INFO, std::make_shared<MediaInfo>());
    store.setData(ApplicationContext::CHROMECAST_INFO, std::make_shared<ChromecastInfo>());
}

void ApplicationContainer::build()
{
    _translations->removeEventListener(runtime::Event::COMPLETE, {this, &ApplicationContainer::build});
    const auto stage = _stage.lock();
    const auto main = _main.lock();
    // Without a stage or a main sprite nothing is built, and the host is told nothing.
    if (!stage || !main)
        return;

    // From here on `destroy` only marks the container and silences the host, so the steps below
    // can go on using the context and the layers.
    _building = true;
    setUpDisplay(stage);
    connectHost();
    _layers.emplace(*main);
    addMediators(stage, main);
    _stageListeners.add(runtime::StageEvent::RESIZE, {this, &ApplicationContainer::onStageResize});
    // The handler uses both `_layers` and `_host`, so it may be bound only once they exist.
    _context->bindToData(ApplicationContext::UI_OPTIONS, {this, &ApplicationContainer::onUIOptions});
    _building = false;

    // The host may have called `destroy` from inside an event sent during the build. That call has
    // returned without a teardown, so the work it put off is done here.
    if (!_destroyed)
        return reportInitialised();
    tearDown();
    resetStatics();
}

void ApplicationContainer::setUpDisplay(const std::shared_ptr<Stage>& stage)
{
    const bool forced = _externalProperties->forceFullScreen;
    DPIcalculator::initDPI();
    if (forced)
        DPIcalculator::forceFullScreen(true);

    const auto displayInfo = std::make_shared<DisplayInfoVO>(StageMediator::measure(*stage, forced));
    displayInfo->isFullscreen = forced;
    // The mediators are added later, so they can read the display's measurements as soon as they
    // start.
    _context->dataStore().setData(ApplicationContext::DISPLAY_INFO, displayInfo);
    _uiActiveHelper = make<UIActiveHelper>(_context, stage);
}

void ApplicationContainer::connectHost()
{
    // Ahead of every mediator, so that the very first call already meets the embedding rules.
    SimpleEventBus::addEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &ApplicationContainer::checkEmbedded});
    // The choice is made once. A bridge that was never given counts as expired too, and one that
    // goes away later does not change the kind of host.
    if (_bridge.expired())
        _host = make<ExternalInterfaceManager>(_externalProperties->domId, _context);
    else
        _host = make<MobileExternalInterfaceManager>(_bridge, _context);
}

/// In this order the mediators hear of every change to the store and of every event on the bus.
void ApplicationContainer::addMediators(
    const std::shared_ptr<Stage>& stage, const std::shared_ptr<runtime::Sprite>& main)
{
    add<AccessibilityMediator>(_layers->tooltipsContainer, stage);
    add<BackgroundMediator>(_layers->backgroundContainer);

    const auto player = add<PlayerMediator>(_moduleUrl);
    // The host may have destroyed it already, inside the first "uiinfo".
    if (const auto picture = player->displayObject())
        _layers->mediaPlayerContainer->addChild(picture);
    // The player does not go through `place`, so it has to be registered by hand.
    _context->registerComponent(player);
    // The resize listener is added only after all the mediators, so the hit area needs this first
    // fitting.
    _layers->fitHitArea(*stage);

    place(add<HoldingImageMediator>(), _layers->holdingImageContainer);
    addPlugins();
    place(add<SubtitlesMediator>(), _layers->subtitlesContainer);
    place(add<BufferMediator>(), _layers->bufferContainer);
    addControls();
    place(add<CtaMediator>(), _layers->ctaContainer);
    place(add<GuidanceWarningMediator>(), _layers->guidanceWarningContainer);
    place(add<GuidanceControlsMediator>(), _layers->guidanceControlsContainer);
    place(add<ErrorMediator>(), _layers->errorContainer);

    // `add` would pass the context first, but this mediator takes the stage ahead of it, so it is
    // started and kept in two steps.
    keep(startMediator<StageMediator>(stage, _context, make<ClickHandler>(_layers->hitAreaContainer)));
    add<ApplicationMediator>();
    add<DebugContextMenuMediator>(main);
}

void ApplicationContainer::addPlugins()
{
    // Neither of these goes into `_mediators`, which is why `tearDown` releases them separately.
    _moduleLoader = make<ModuleLoader>();
    _pluginsMediator = make<PluginsMediator>(_context, _layers->pluginContainer, make<PluginLoader>(_moduleLoader));
}

void ApplicationContainer::addControls()
{
    // All four are started before any view is placed. The views then stack in the order of the
    // `place` calls, with the markers lowest, the seek bar over them and the control bar on top.
    // The panel works on the container itself, so it is registered but not placed.
    const auto markers = add<MarkersMediator>();
    const auto seekBar = add<SeekBarMediator>();
    const auto controlBar = add<ControlBarMediator>();
    const auto panel = add<ControlsMediator>(_layers->controlsContainer);
    place(markers, _layers->controlsContainer);
    place(seekBar, _layers->controlsContainer);
    place(controlBar, _layers->controlsContainer);
    _context->registerComponent(panel);
}

void ApplicationContainer::place(const std::shared_ptr<ComponentMediator>& mediator, const Layers::Layer& layer)
{
    layer->addChild(mediator->observableSprite());
    _context->registerComponent(mediator);
}

void ApplicationContainer::onStageResize()
{
    _layers->fitHitArea(*_stage.lock());
}

void ApplicationContainer::onUIOptions(const std::shared_ptr<UIOptions>& options)
{
    _layers->order(*options);
    // A foreign page cannot talk its way out of the embedded mode.
    if (_host->embedded() && !options->embedded->enabled) {
        // Should this update bring the handler round again, it finds `enabled` true and stops
        // there, so the two cannot chase each other.
        _context->dataStore().updateObject(
            ApplicationContext::UI_OPTIONS, {this, [](UIOptions& stored) { stored.embedded->enabled = true; }});
    }
}

void ApplicationContainer::reportInitialised()
{
    // While the host is neither ready nor failed, this method runs again every 50 ms. After a
    // failure it gives up without sending anything.
    if (_host->initialised()) {
        // Armed first, so that a host which answers from inside the event cancels the repeat.
        _reportWait.start(RESEND_DELAY, {this, &ApplicationContainer::sendInitialised});
        // `_reportWait` can serve both the polling and the repeat, because the polling is over by
        // the time the repeat is armed.
        SimpleEventBus::addEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &ApplicationContainer::cancelResend});
        sendInitialised();
    } else if (!_host->initialisationFailed()) {
        _reportWait.start(HOST_POLL_INTERVAL, {this, &ApplicationContainer::reportInitialised});
    }
}

void ApplicationContainer::sendInitialised()
{
    // A host that makes no call within a second gets this event twice, with the same contents.
    ExternalEvent::send(HTML5EventMappings::INITIALISED,
        Value::record({
            {"version", core::edition::Version::VERSION_STRING},
            {"core", core::Version::VERSION_STRING},
            {"common", core::common::Version::VERSION_STRING},
            {"mobile", core::mobile::Version::VERSION_STRING},
            {"components", core::components::Version::VERSION_STRING},
            {"dorvakbase", playback::Version::VERSION_STRING},
        }));
}

void ApplicationContainer::checkEmbedded()
{
    // Only the first call from the page triggers the check.
    SimpleEventBus::removeEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &ApplicationContainer::checkEmbedded});
    _host->checkEmbedded();
}

void ApplicationContainer::cancelResend()
{
    // `tearDown` comes through here too, perhaps before the listener was ever added. Cancelling
    // the timeout then also ends any polling for the host.
    SimpleEventBus::removeEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &ApplicationContainer::cancelResend});
    _reportWait.cancel();
}

void ApplicationContainer::tearDown()
{
    // This can run before anything was built, so the steps below have to cope with members that
    // are still empty.
    SimpleEventBus::removeEventListener(ExternalEvent::CALL_FROM_PAGE, {this, &ApplicationContainer::checkEmbedded});
    cancelResend();
    _stageListeners.removeAllListeners();
    runtime::release(_translations);

    // Plug-ins go while the player that they use is still whole.
    runtime::release(_pluginsMediator);
    runtime::release(_moduleLoader);

    // The mediators are destroyed after the context, so their own `destroy` must not need a live
    // one. They go in the order in which they were added.
    _context->destroy();
    for (const auto& mediator : std::exchange(_mediators, {}))
        mediator->destroy();
    runtime::release(_uiActiveHelper);

    // The layers are missing if the end came before `build` had made them.
    if (_layers)
        _layers->controlsContainer->destroy();
    if (const auto main = _main.lock())
        main->removeChildren();
}

} // namespace player
