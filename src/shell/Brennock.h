/*
 * Declares the sprite at the root of the shell, which holds the application, the two event
 * handlers and the shell's parts through shared pointers. The constructor takes the application
 * alone; the pointers to the parts are null until each part is made, and the flags start as false.
 * The start, the configuration run, the player's load and the exit are private steps that work on
 * this shared state. Members are destroyed in reverse order of declaration, so the parts made last
 * are let go first and the application last.
 */
#pragma once

#include "core/EventHandler.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class Application;
class InvokeEvent;
} // namespace runtime

namespace shell {

// Declarations are enough for the shared pointers below, because a shared pointer takes its
// deleter when it is given its object. The full types are needed only where the parts are made or
// called.
class ApplicationLoader;
class AudioFocusMediator;
class AudioRemoteMediator;
class BufferMediator;
class ConfigLoader;
class ConfigurationFile;
class ErrorMediator;
class INativeExtensionMediator;
class LaunchParametersMediator;
class MenuBarMediator;
class NativeApplicationMediator;
class ParentalGuidanceMediator;
class PlayHistory;
class PlayerBridge;
class PlayerMediator;
class PolicyFile;
class SettingsCookie;
class SplashScreenMediator;
class StageMediator;

/// The root of the app, and the owner of the whole shell. It builds the shell at the first invoke, by which time it
/// must be on the stage; loads the configuration and then the player; and tears all down at the exit request.
class Brennock final : public runtime::Sprite {
public:
    explicit Brennock(std::shared_ptr<runtime::Application> application);

protected:
    void onCreated() override;

private:
    void onInvoke(const runtime::InvokeEvent& event);
    void prepareStage();
    void setLaunchParameters(const std::vector<std::string>& arguments);
    bool hasLaunchedFromApplicationSelector() const;
    void onNewPlaylist();

    void init();
    void createDeviceMediators();
    void setUserAgent();
    void setLanguage();

    void loadConfig();
    void onConfigLoaderComplete();
    void onConfigLoaderError();

    void loadApplication();
    void setCustomLaunchParameters();
    std::string_view getScreenType() const;
    void onApplicationLoadSuccess();
    void onApplicationLoadFail();

    void handleNativeAppExit(const runtime::Event& request);
    void onTerminating();
    void exitApp();
    void tearDown();

    const std::shared_ptr<runtime::Application> _application;
    core::EventHandler _applicationEvents;
    core::EventHandler _stageEvents;

    // In order of creation.
    std::shared_ptr<INativeExtensionMediator> _nativeExtensionMediator;
    std::shared_ptr<PlayerBridge> _playerBridge;
    std::shared_ptr<LaunchParametersMediator> _launchParamsMediator;
    std::shared_ptr<ParentalGuidanceMediator> _parentalGuidanceMediator;
    std::shared_ptr<AudioFocusMediator> _audioFocusMediator;
    std::shared_ptr<AudioRemoteMediator> _audioRemoteMediator;
    std::shared_ptr<NativeApplicationMediator> _nativeApplicationMediator;
    std::shared_ptr<StageMediator> _stageMediator;
    std::shared_ptr<SettingsCookie> _cookie;
    std::shared_ptr<PolicyFile> _policyFile;
    // Takes the cookie in its constructor and keeps its text there, so the cookie has to exist
    // first.
    std::shared_ptr<ConfigurationFile> _configurationFile;
    std::shared_ptr<runtime::Sprite> _playerContainer;
    std::shared_ptr<ErrorMediator> _errorMediator;
    std::shared_ptr<BufferMediator> _bufferMediator;
    std::shared_ptr<MenuBarMediator> _menuBarMediator;
    std::shared_ptr<PlayHistory> _playHistory;
    std::shared_ptr<PlayerMediator> _playerMediator;
    // Shares the policy file, the configuration file and the launch parameters through its
    // constructor, and listens to both files from then on. All three must be made before it.
    std::shared_ptr<ConfigLoader> _configLoader;
    std::shared_ptr<SplashScreenMediator> _splashScreenMediator;
    std::shared_ptr<ApplicationLoader> _applicationLoader;

    bool _isWebIntent = false;
    bool _configured = false;
    bool _supportsMain = false;
    bool _playerLoaded = false;
};

} // namespace shell
