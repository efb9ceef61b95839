/*
 * Obtains the player module for the edition that the launch asks for and places its root view
 * under this loader. `load` either waits for the check of the kept file or downloads, and both
 * routes pass through `open` before ending in `handOver` or `fail`. `_urlLoader` doubles as the
 * mark of an attempt under way. Both endings release it before they dispatch their event, so a
 * listener may call `load` again from inside its handler.
 */
#include "shell/module/ApplicationLoader.h"

#include "bridge/IBridgedPlayer.h"
#include "runtime/app/ModuleReadAhead.h"
#include "runtime/data/StorageFile.h"
#include "runtime/net/UrlLoader.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/PolicyFile.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersMediator.h"
#include "shell/launch/LaunchParametersParser.h"
#include "shell/utils/Logger.h"
#include "shell/utils/StringUtils.h"

namespace shell {

using runtime::StorageFile;
using runtime::Value;
using runtime::VerifiedModule;

namespace {

constexpr std::string_view LOG_SOURCE = "ApplicationLoader";

/// A launch that names no playlist shows the splash screen, and loads no player.
template <class Launch>
void readAheadFor(const Launch& launch)
{
    if (launch.hasValue(LaunchConstants::PLAYLIST_URL) || launch.hasValue(LaunchConstants::PLAYLIST_OBJECT))
        runtime::ModuleReadAhead::start(
            ApplicationLoader::keptFileOf(launch.getValueAsBoolean(LaunchConstants::ORDWYNSTORE)));
}

} // namespace

ApplicationLoader::ApplicationLoader(std::shared_ptr<ConfigurationFile> config, std::shared_ptr<PolicyFile> policy,
    std::shared_ptr<LaunchParametersMediator> launchParameters, std::weak_ptr<bridge::IShellBridge> playerBridge)
    : _config(std::move(config))
    , _policy(std::move(policy))
    , _launchParameters(std::move(launchParameters))
    , _playerBridge(std::move(playerBridge))
{
}

void ApplicationLoader::readAhead(const LaunchParametersMediator& launchParameters)
{
    readAheadFor(launchParameters);
}

void ApplicationLoader::readAhead(std::string_view launchString)
{
    readAheadFor(LaunchParametersParser::getParameters(launchString));
}

// The read-ahead and `load` both take the name from here, so that the file read early is the one
// awaited later.
std::string_view ApplicationLoader::keptFileOf(bool isStore)
{
    return isStore ? CACHE_STORE_URL : CACHE_PLAYER_URL;
}

void ApplicationLoader::load(std::shared_ptr<runtime::UrlLoader> urlLoader)
{
    // A second call during an attempt is ignored, together with the loader it brings.
    if (_urlLoader)
        return;
    _urlLoader = std::move(urlLoader);

    // A launch with the store flag set uses the `STORE_URL` setting and "ordwynstore.so"; any
    // other uses `VANTOR_URL` and "vantor.so".
    const bool isStore = _launchParameters->getValueAsBoolean(LaunchConstants::ORDWYNSTORE);
    _moduleUrl = _config->getAsString(isStore ? LaunchConstants::STORE_URL : LaunchConstants::VANTOR_URL);
    _keptFileName = keptFileOf(isStore);

    if (StorageFile(_keptFileName).exists() && !_policy->hasPlayerCacheExpired()) {
        Logger::log(LOG_SOURCE, "2 " + Value(isStore).toText());
        return runtime::ModuleReadAhead::await(_keptFileName, {this, &ApplicationLoader::onKeptFileChecked});
    }
    // Whatever was read ahead is not wanted now.
    runtime::ModuleReadAhead::drop();
    downloadAfresh();
}

// Without a verified module the kept file is deleted before the download. One that verifies but
// does not open stays on disk until a download that does open overwrites it.
void ApplicationLoader::onKeptFileChecked(const std::optional<VerifiedModule>& kept)
{
    // One that this app cannot load would otherwise fail every start until the policy changes.
    if (kept)
        return open(*kept) ? handOver() : download();
    StorageFile(_keptFileName).remove();
    downloadAfresh();
}

void ApplicationLoader::downloadAfresh()
{
    Logger::log(LOG_SOURCE, "1 " + Value(_keptFileName == CACHE_STORE_URL).toText());
    download();
}

void ApplicationLoader::download()
{
    // `load` can reach this point directly, so failing at once would dispatch the event inside
    // that call; the zero timeout puts it off to a later turn.
    if (_moduleUrl.empty())
        return _nextTurn.start(0ms, {this, &ApplicationLoader::fail});

    _download = core::EventHandler(_urlLoader);
    _download.add(runtime::Event::COMPLETE, {this, &ApplicationLoader::onDownloaded});
    _download.add(runtime::IoErrorEvent::IO_ERROR, {this, &ApplicationLoader::fail});
    // The signature proves the maker, not the version: a host outside the trusted domains could still serve an old
    // player that has since been mended.
    _urlLoader->setRedirectFilter([](const runtime::Url& target) { return StringUtils::isValidDomain(target.text()); });
    _urlLoader->load({.url = _moduleUrl, .maxBodyBytes = runtime::Module::MAX_BYTES});
}

void ApplicationLoader::onDownloaded()
{
    const auto verified = VerifiedModule::verify(_urlLoader->data());
    if (!verified || !open(*verified))
        return fail();
    // Written only after `open` has succeeded, so a download that this app cannot load never
    // replaces the kept file.
    StorageFile(_keptFileName).write(verified->bytes());
    handOver();
}

bool ApplicationLoader::open(const VerifiedModule& verified)
{
    auto module = runtime::Module::load(verified);
    // A missing module or root gives null, which fails both casts. The root must be a bridged
    // player and a display object, because `handOver` casts it to each without checking again.
    auto* root = module ? module->root().get() : nullptr;
    if (!dynamic_cast<bridge::IBridgedPlayer*>(root) || !dynamic_cast<DisplayObject*>(root))
        return false;
    _module = std::move(module);
    return true;
}

void ApplicationLoader::handOver()
{
    endAttempt();
    auto& player = dynamic_cast<bridge::IBridgedPlayer&>(*_module->root());
    // The bridge and parameters have to be in place before `addChild`, as the player may start
    // once it is on the stage.
    player.setPlayerBridge(_playerBridge.lock());
    // The address is the configured one even when the module came from the kept file.
    player.setLoaderContextParams(
        Value::record({{"url", _moduleUrl}, {"parameters", _launchParameters->keyValueStore()}}));
    addChild(std::dynamic_pointer_cast<DisplayObject>(_module->root()));
    dispatchEvent(ApplicationLoaderEvent(ApplicationLoaderEvent::SUCCESS));
}

void ApplicationLoader::fail()
{
    endAttempt();
    dispatchEvent(ApplicationLoaderEvent(ApplicationLoaderEvent::FAIL));
}

void ApplicationLoader::endAttempt()
{
    // A timer or download listener left active could report an outcome for an attempt that is
    // already over.
    _nextTurn.cancel();
    runtime::ModuleReadAhead::drop();
    _download.removeAllListeners();
    _urlLoader.reset();
}

void ApplicationLoader::destroy()
{
    endAttempt();
    // The root view goes before the module, which holds the code that the view runs.
    removeChildren();
    _module.reset();
}

} // namespace shell
