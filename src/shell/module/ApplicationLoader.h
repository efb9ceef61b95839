#pragma once

#include "core/EventHandler.h"
#include "runtime/app/Module.h"
#include "runtime/base/Timeout.h"
#include "runtime/display/Sprite.h"

namespace bridge {
class IShellBridge;
}

namespace runtime {
class UrlLoader;
}

namespace shell {

class ConfigurationFile;
class LaunchParametersMediator;
class PolicyFile;

class ApplicationLoaderEvent final : public runtime::Event {
public:
    static constexpr std::string_view SUCCESS = "ApplicationLoaderEvent.SUCCESS";
    static constexpr std::string_view FAIL = "ApplicationLoaderEvent.FAIL";

    using Event::Event;
};

/// Gets the player module, from its kept file while that is current and otherwise by download, and holds its root
/// view. No code runs, and nothing is kept, before the signature has been checked. The player starts when this
/// loader is put on the stage.
class ApplicationLoader final : public runtime::Sprite {
public:
    /// The kept files of the two editions, in the storage folder.
    static constexpr std::string_view CACHE_PLAYER_URL = "vantor.so";
    static constexpr std::string_view CACHE_STORE_URL = "ordwynstore.so";

    ApplicationLoader(std::shared_ptr<ConfigurationFile> config, std::shared_ptr<PolicyFile> policy,
        std::shared_ptr<LaunchParametersMediator> launchParameters, std::weak_ptr<bridge::IShellBridge> playerBridge);

    /// Has the kept file of the edition that a launch with a playlist asks for read and verified on a worker, so that
    /// an attempt that finds it current need not do so itself.
    static void readAhead(const LaunchParametersMediator& launchParameters);
    /// The same from the launch string, before the app is made: the check then runs while the window opens.
    static void readAhead(std::string_view launchString);
    static std::string_view keptFileOf(bool isStore);

    /// One attempt, whose outcome never comes inside this call. While one is under way it starts no other, and
    /// the player gets the launch store that is current by then.
    void load(std::shared_ptr<runtime::UrlLoader> urlLoader);
    /// Unloads the module, whose code may be on the stack.
    void destroy();

private:
    void onKeptFileChecked(const std::optional<runtime::VerifiedModule>& kept);
    void downloadAfresh();
    void download();
    void onDownloaded();
    bool open(const runtime::VerifiedModule& verified);
    void handOver();
    void fail();
    void endAttempt();

    const std::shared_ptr<ConfigurationFile> _config;
    const std::shared_ptr<PolicyFile> _policy;
    const std::shared_ptr<LaunchParametersMediator> _launchParameters;
    const std::weak_ptr<bridge::IShellBridge> _playerBridge;

    /// Held for as long as an attempt is under way.
    std::shared_ptr<runtime::UrlLoader> _urlLoader;
    core::EventHandler _download;
    runtime::Timeout _nextTurn;
    std::string _moduleUrl;
    std::string_view _keptFileName;
    std::unique_ptr<runtime::Module> _module;
};

} // namespace shell
