/*
 * Runs the shell from the first launch to the exit. Each invoke stores its launch parameters. The
 * first builds the mediators and fetches the configuration, which leads to the splash screen or to
 * loading the player; a later one can replace the playlist. The mediators are handed to one
 * another as they are made, so the order in `init` matters. An exit, whether asked for or imposed,
 * goes through `exitApp`, which tears everything down once and then ends the application.
 */
#include "shell/Brennock.h"

#include "bridge/NativeKeyEvent.h"
#include "core/Utils.h"
#include "runtime/app/Application.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/display/Stage.h"
#include "runtime/net/UrlLoader.h"
#include "shell/beacons/LaunchReporting.h"
#include "shell/beacons/StatsConstants.h"
#include "shell/config/ConfigLoader.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/PolicyFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersMediator.h"
#include "shell/mediators/AudioFocusMediator.h"
#include "shell/mediators/AudioRemoteMediator.h"
#include "shell/mediators/NativeApplicationMediator.h"
#include "shell/mediators/PlayerBridge.h"
#include "shell/mediators/PlayerMediator.h"
#include "shell/mediators/StageMediator.h"
#include "shell/module/ApplicationLoader.h"
#include "shell/native/NativeExtensionMediator.h"
#include "shell/screens/BufferMediator.h"
#include "shell/screens/Copy.h"
#include "shell/screens/ErrorMediator.h"
#include "shell/screens/menu/MenuBarMediator.h"
#include "shell/screens/splash/SplashScreenMediator.h"
#include "shell/stores/EncryptedStorageWrapper.h"
#include "shell/stores/ParentalGuidanceMediator.h"
#include "shell/stores/PlayHistory.h"
#include "shell/utils/ApplicationDefaults.h"
#include "shell/utils/DeviceType.h"
#include "shell/utils/ExitRequest.h"
#include "shell/utils/Logger.h"
#include "shell/utils/SimpleDPICalculator.h"

#include <cmath>

namespace shell {

using runtime::make;
using runtime::release;
using Key = LaunchConstants;

namespace {

constexpr std::string_view LOG_SOURCE = "Brennock";
/// Below every other listener, so that any of them can keep the app open.
constexpr int EXIT_PRIORITY = -1;

} // namespace

Brennock::Brennock(std::shared_ptr<runtime::Application> application)
    : _application(std::move(application))
    , _applicationEvents(_application)
{
}

// The extension mediator comes first, because the logger and the defaults are set up with it.
// Listening for launches comes last, when all that `onInvoke` relies on exists.
void Brennock::onCreated()
{
    Sprite::onCreated();
    _nativeExtensionMediator = make<NativeExtensionMediator>();
    _playerBridge = make<PlayerBridge>();
    Logger::init(_nativeExtensionMediator);
    ApplicationDefaults::init(_nativeExtensionMediator->isDeviceAmazon(), *_application, *_nativeExtensionMediator);
    _applicationEvents.add(runtime::InvokeEvent::INVOKE, {this, &Brennock::onInvoke});
}

void Brennock::onInvoke(const runtime::InvokeEvent& event)
{
    prepareStage();
    // Must come before the questions below, which are answered from the stored parameters.
    setLaunchParameters(event.arguments());
    if (_launchParamsMediator->isFirstLaunch()) {
        setLogging(*_launchParamsMediator, *_nativeExtensionMediator);
        init();
    } else if (_configured && !hasLaunchedFromApplicationSelector() && _launchParamsMediator->hasUpdatedPlaylist()) {
        // Until the policy has let the app run, a launch only leaves its store behind.
        onNewPlaylist();
    }
}

void Brennock::prepareStage()
{
    stage()->setAlignment(runtime::StageAlignment::TopLeft);
    stage()->setScaleMode(runtime::ScaleMode::NoScale);
    stage()->setShowsFocusRectangle(false);

    _stageEvents = core::EventHandler(stage());
    _stageEvents.add(bridge::NativeKeyEvent::BACK_OR_EXIT, {this, &Brennock::handleNativeAppExit}, runtime::Capture::No,
        EXIT_PRIORITY);
    _applicationEvents.add(runtime::ApplicationEvent::TERMINATING, {this, &Brennock::onTerminating});
}

void Brennock::setLaunchParameters(const std::vector<std::string>& arguments)
{
    // No arguments, or an empty first one, means that the app was not opened by an intent with
    // content.
    _isWebIntent = !arguments.empty() && !arguments.front().empty();
    // Made once and kept, so a later launch updates the same object that the other mediators were
    // given.
    if (!_launchParamsMediator)
        _launchParamsMediator = make<LaunchParametersMediator>(_nativeExtensionMediator);
    _launchParamsMediator->setParameters(arguments, _isWebIntent);
}

// A launch that names no playlist, neither by URL nor as an object, counts as one from the
// selector. This decides between the splash screen and the player.
bool Brennock::hasLaunchedFromApplicationSelector() const
{
    return !_launchParamsMediator->hasValue(Key::PLAYLIST_URL)
        && !_launchParamsMediator->hasValue(Key::PLAYLIST_OBJECT);
}

// Handles a playlist that arrives while the app is running. If the player is not loaded yet, the
// whole load starts again with the new parameters; if it is, the player is only initialised anew.
void Brennock::onNewPlaylist()
{
    if (_splashScreenMediator)
        _splashScreenMediator->removeView();
    if (!_playerLoaded) {
        _errorMediator->hideError();
        return loadApplication();
    }

    // The new launch has brought its own values, so the shell's additions are written again before
    // the player reads them.
    setCustomLaunchParameters();
    _playerMediator->initialisePlayer();
    // The player may have ended the app inside that call.
    if (_application->exiting())
        return;
    _menuBarMediator->hide();
    _nativeExtensionMediator->removeNotificationBar();
}

// Runs on the first launch alone. Each object is made after those it is given: the cookie before
// the two files, the files before the menu bar, and the play history before the player mediator.
void Brennock::init()
{
    // The kept player is checked while the shell sets itself up and the policy is fetched, which decides whether
    // the kept file serves.
    ApplicationLoader::readAhead(*_launchParamsMediator);
    const auto stage = this->stage();
    // Set before the configuration is requested, so that request already carries the shell's name
    // unless it brings its own.
    setUserAgent();
    _parentalGuidanceMediator = make<ParentalGuidanceMediator>(std::make_shared<EncryptedStorageWrapper>());
    _parentalGuidanceMediator->updateFromDataStore();
    createDeviceMediators();

    _cookie = make<SettingsCookie>();
    _policyFile = make<PolicyFile>(_cookie, _nativeExtensionMediator, stage);
    _configurationFile = make<ConfigurationFile>(_cookie);

    SimpleDPICalculator::initDPI();
    setLanguage();
    // It goes on the stage first, so that every screen of the shell lies above the player.
    _playerContainer = make<Sprite>();
    stage->addChild(_playerContainer);
    const runtime::Colour colour = core::Utils::toColour(_launchParamsMediator->uiOptions()["colour"]);
    _errorMediator = make<ErrorMediator>(stage, colour, _application);
    _bufferMediator = make<BufferMediator>(stage, colour);
    _menuBarMediator = make<MenuBarMediator>(
        stage, _playerBridge, _nativeExtensionMediator, _launchParamsMediator, _configurationFile);

    _playHistory = make<PlayHistory>(_nativeExtensionMediator, _launchParamsMediator);
    _playerMediator = make<PlayerMediator>(_playerBridge, stage, _parentalGuidanceMediator, _launchParamsMediator,
        _configurationFile, _playHistory, _cookie);

    _configLoader = make<ConfigLoader>(_policyFile, _configurationFile, _launchParamsMediator);
    // Both listeners are in place before `loadConfig` starts the work, so neither result can be
    // missed.
    _configLoader->addEventListener(ConfigLoaderEvent::COMPLETE, {this, &Brennock::onConfigLoaderComplete});
    _configLoader->addEventListener(ConfigLoaderEvent::ERROR, {this, &Brennock::onConfigLoaderError});
    loadConfig();
}

void Brennock::createDeviceMediators()
{
    const auto& device = _nativeExtensionMediator;
    _audioFocusMediator = make<AudioFocusMediator>(device, _playerBridge, stage());
    _audioRemoteMediator = make<AudioRemoteMediator>(device, _playerBridge);
    // Takes the audio focus mediator, which must therefore exist already.
    _nativeApplicationMediator =
        make<NativeApplicationMediator>(stage(), _application, _playerBridge, device, _audioFocusMediator);
    _stageMediator = make<StageMediator>(stage(), _playerBridge, !device->isDeviceAmazon());
}

void Brennock::setUserAgent()
{
    const auto& system = runtime::SystemFacts::current();
    // Gives the form "NAME/VERSION (MODEL; Android RELEASE) PRODUCT/VERSION". The model name comes
    // from the device, and `runtime::setUserAgent` turns control characters in it into blanks.
    runtime::setUserAgent(ApplicationDefaults::APP_NAME + "/" + ApplicationDefaults::APP_VERSION + " ("
        + _nativeExtensionMediator->getModelName() + "; Android " + _nativeExtensionMediator->getOSVersion() + ") "
        + system.productName + "/" + system.productVersion);
    Logger::log(LOG_SOURCE, "run : " + system.productVersion);
}

void Brennock::setLanguage()
{
    // Without a locale record among the options, the language of `Copy` is left as it was.
    if (const auto locale = _launchParamsMediator->uiOptions()["locale"]; locale.isRecord())
        Copy::setLanguage(locale["lang"].toText());
}

// Also serves as the callback of the error screen, so it shows the buffer again on each attempt.
void Brennock::loadConfig()
{
    _bufferMediator->showBuffer();
    _configLoader->load();
}

void Brennock::onConfigLoaderComplete()
{
    // From here on `onInvoke` acts on new playlists; before this, a further launch just updates
    // the store.
    _configured = true;
    // Read before either branch, since `setCustomLaunchParameters` passes it on to the player.
    _supportsMain = _nativeExtensionMediator->isMainProfileSupported();

    if (hasLaunchedFromApplicationSelector()) {
        trackStart(StatsConstants::COUNTERNAME_SPLASH_SCREEN, _isWebIntent, *_nativeExtensionMediator, getScreenType());
        _splashScreenMediator =
            make<SplashScreenMediator>(stage(), _configurationFile, _nativeExtensionMediator, _application);
        // Hidden here because nothing more is being loaded. In the other branch the buffer stays
        // up until `onApplicationLoadSuccess`.
        _bufferMediator->hideBuffer();
        _splashScreenMediator->showView();
    } else {
        trackStart(StatsConstants::COUNTERNAME_PLAYER, _isWebIntent, *_nativeExtensionMediator, getScreenType());
        loadApplication();
    }
}

void Brennock::onConfigLoaderError()
{
    _errorMediator->showError(ErrorMediator::CONFIG_LOAD_FAIL, {this, &Brennock::loadConfig});
}

void Brennock::loadApplication()
{
    setCustomLaunchParameters();
    // The loader and its listeners are made once and serve further attempts too, so a retry does
    // not register the listeners twice. Each attempt gets a fresh `UrlLoader`.
    if (!_applicationLoader) {
        _applicationLoader =
            make<ApplicationLoader>(_configurationFile, _policyFile, _launchParamsMediator, _playerBridge);
        _applicationLoader->addEventListener(ApplicationLoaderEvent::FAIL, {this, &Brennock::onApplicationLoadFail});
        _applicationLoader->addEventListener(
            ApplicationLoaderEvent::SUCCESS, {this, &Brennock::onApplicationLoadSuccess});
    }
    _bufferMediator->showBuffer();
    _applicationLoader->load(make<runtime::UrlLoader>());
}

// Adds what the shell knows of the device and the configuration to the launch parameters. It runs
// before each load and before each new start of a loaded player, and logs the store last, so the
// log shows the values after the changes.
void Brennock::setCustomLaunchParameters()
{
    auto& launch = *_launchParamsMediator;
    const auto supportsMain = runtime::Value(_supportsMain).toText();
    Logger::log(LOG_SOURCE, launch.getValue(Key::MEDIA_SET).toText());
    Logger::log(LOG_SOURCE, launch.getValue(Key::MEDIATION_URL).toText());
    Logger::log(LOG_SOURCE, "Main : " + supportsMain + " " + std::string(getScreenType()));

    launch.setValue(Key::ALLOW_MAIN_PROFILE, supportsMain);
    launch.overrideMediaSet(*_configurationFile, getScreenType());
    logLaunchStore(LOG_SOURCE, launch);
}

std::string_view Brennock::getScreenType() const
{
    // The diagonal in pixels over the dots per inch gives inches: 1200 by 900 has a diagonal of
    // 1500, which at 300 dots per inch makes 5. The type thus follows the physical size, not the
    // resolution.
    return DeviceType::forDiagonal(
        std::hypot(stage()->stageWidth(), stage()->stageHeight()) / runtime::Stage::screenDpi());
}

void Brennock::onApplicationLoadSuccess()
{
    // Set before the player goes on the stage, so a playlist that arrives from then on goes to the
    // player instead of loading it again.
    _playerLoaded = true;
    // Starting the player comes last, since it may end the app at once.
    _bufferMediator->hideBuffer();
    _playerContainer->addChild(_applicationLoader);
}

void Brennock::onApplicationLoadFail()
{
    // A retry goes through `loadApplication` as a whole, so the launch parameters are prepared
    // afresh too.
    _errorMediator->showError(ErrorMediator::PLAYER_LOAD_FAIL, {this, &Brennock::loadApplication});
}

void Brennock::handleNativeAppExit(const runtime::Event& request)
{
    // This listener has the lowest priority of the shell's own, so a listener that wants to keep
    // the app open has had its say by now.
    if (!request.isDefaultPrevented())
        exitApp();
}

void Brennock::onTerminating()
{
    // Gives the listeners on the stage a last chance to act. If the request has already led to
    // `exitApp`, the check below keeps the teardown from running twice.
    raiseExitRequest(stage(), runtime::Cancelable::No);
    // A listener may have stopped the request, but this time the app cannot stay.
    if (!_application->exiting())
        exitApp();
}

void Brennock::exitApp()
{
    // Done first, so no event of the stage or the application reaches this object through these
    // handlers while its parts are being released.
    _stageEvents.removeAllListeners();
    _applicationEvents.removeAllListeners();
    // A failure in one part skips the rest of the teardown, but must not keep the application from
    // exiting.
    try {
        tearDown();
    } catch (const std::exception&) {
        Logger::log(LOG_SOURCE, "error cleaning up");
    }
    _application->exit();
}

void Brennock::tearDown()
{
    release(_nativeApplicationMediator);
    release(_stageMediator);
    _playerBridge.reset();
    // The player leaves the stage before its loader is released, so the stage no longer shows what
    // is being taken down.
    _playerContainer->removeFromParent();
    release(_applicationLoader);
    _playerContainer.reset();
    release(_parentalGuidanceMediator);
    release(_configLoader);
    release(_cookie);
    release(_policyFile);
    release(_configurationFile);
    release(_playerMediator);
    release(_audioFocusMediator);
    release(_audioRemoteMediator);
    release(_playHistory);
    release(_errorMediator);
    release(_bufferMediator);
    // The device and launch mediators go last, since many of the objects released above were made
    // with them.
    release(_nativeExtensionMediator);
    release(_launchParamsMediator);
}

} // namespace shell
