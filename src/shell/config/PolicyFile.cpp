#include "shell/config/PolicyFile.h"

#include "runtime/data/Json.h"
#include "runtime/net/UrlLoader.h"
#include "shell/config/SettingsCookie.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/utils/ApplicationDefaults.h"
#include "shell/utils/ExitRequest.h"
#include "shell/utils/StringUtils.h"

#include <map>

namespace shell {

namespace {

constexpr std::string_view KILL_ORDER = "k";
constexpr std::string_view UPDATE_ORDER = "p";
constexpr std::string_view CONFIGURATION_URL = "c";
constexpr std::string_view CONFIGURATION_TOKEN = "ce";
constexpr std::string_view PLAYER_TOKEN = "pe";
constexpr std::string_view STORE_LINK = "m";

constexpr std::string_view ACCEPTED = "USER_PROMPT_OK";
constexpr std::string_view DECLINED = "USER_PROMPT_NO";

struct Prompt {
    std::string_view title;
    std::string_view message;
    int buttons;
};

const std::map<PolicyFile::Status, Prompt> PROMPTS{
    {PolicyFile::KILL_APP, {"Error", "Ordwyn Media Player is unavailable. Please try again later", 1}},
    {PolicyFile::OPTIONAL_UPDATE,
        {"Update available", "There is an update to Ordwyn Media Player available. Would you like to download it now?",
            2}},
    {PolicyFile::MANDATORY_UPDATE,
        {"Update now",
            "An important update to Ordwyn Media Player is available. You must update to the latest version.", 1}},
};

} // namespace

PolicyFile::PolicyFile(std::shared_ptr<SettingsCookie> cookie,
    std::shared_ptr<INativeExtensionMediator> nativeExtension, std::weak_ptr<runtime::Stage> stage)
    : _cookie(std::move(cookie))
    , _nativeExtension(std::move(nativeExtension))
    , _stage(std::move(stage))
    , _prompt(_nativeExtension)
{
}

void PolicyFile::destroy()
{
    _download.removeAllListeners();
    _prompt.removeAllListeners();
    _policy = {};
    _status = UNKNOWN;
}

void PolicyFile::loadFromCache()
{
    if (!_cookie->policyFileStored())
        return;
    read(_cookie->policyFile());
    _storedConfigurationToken = token(CONFIGURATION_TOKEN);
    _storedPlayerToken = token(PLAYER_TOKEN);
}

void PolicyFile::load(const std::shared_ptr<runtime::UrlLoader>& loader, std::string_view url)
{
    _download = core::EventHandler(loader);
    _download.add(runtime::Event::COMPLETE, {this, &PolicyFile::onDownloaded});
    _download.add(runtime::IoErrorEvent::IO_ERROR, {this, &PolicyFile::onDownloadFailed});
    loader->load({std::string(url)});
}

void PolicyFile::onDownloaded(const runtime::Event& event)
{
    _download.removeAllListeners();
    const auto text = dynamic_cast<const runtime::UrlLoader&>(*event.target()).text();
    _cookie->setPolicyFile(text);
    read(text);
}

void PolicyFile::onDownloadFailed()
{
    _download.removeAllListeners();
    dispatchEvent(PolicyFileEvent(PolicyFileEvent::POLICY_FILE_ERROR));
}

void PolicyFile::read(std::string_view text)
{
    const auto policy = runtime::parseJson(text);
    if (policy)
        _policy = *policy;
    dispatchEvent(PolicyFileEvent(policy ? PolicyFileEvent::POLICY_FILE_LOADED : PolicyFileEvent::POLICY_FILE_ERROR));
}

PolicyFile::Status PolicyFile::checkApplicationStatus()
{
    const auto status = _status = orderedStatus();
    if (status == PROCEED)
        dispatchEvent(PolicyFileEvent(PolicyFileEvent::POLICY_FILE_PROCEED));
    else if (status != UNKNOWN)
        prompt();
    return status;
}

PolicyFile::Status PolicyFile::orderedStatus() const
{
    if (_policy.isNullOrAbsent())
        return UNKNOWN;
    if (_policy[KILL_ORDER].as<int>() == 1)
        return KILL_APP;
    const int update = _policy[UPDATE_ORDER].as<int>();
    return update == 1 ? OPTIONAL_UPDATE : update == 2 ? MANDATORY_UPDATE : PROCEED;
}

void PolicyFile::prompt()
{
    _prompt.add(runtime::NativeStatusEvent::STATUS, {this, &PolicyFile::onNativeStatus});
    const auto& [title, message, buttons] = PROMPTS.at(_status);
    _nativeExtension->createNativePrompt(title, message, buttons);
}

void PolicyFile::onNativeStatus(const runtime::NativeStatusEvent& event)
{
    if (event.code() != ACCEPTED && event.code() != DECLINED)
        return;
    _prompt.removeAllListeners();

    if (_status == OPTIONAL_UPDATE && event.code() == DECLINED) {
        dispatchEvent(PolicyFileEvent(PolicyFileEvent::POLICY_FILE_PROCEED));
        return;
    }
    if (_status != KILL_APP) {
        const auto link = _policy[STORE_LINK];
        _nativeExtension->takeUserToStore(
            link.isText() && link.truthy() ? link.toText() : ApplicationDefaults::MORE_STORE_URL);
    }
    raiseExitRequest(_stage, runtime::Cancelable::No);
}

std::string PolicyFile::getConfigurationURL() const
{
    const auto url = _policy[CONFIGURATION_URL].as<std::string>();
    return StringUtils::isValidDomain(url) ? url : ApplicationDefaults::CONFIG_FILE_URL;
}

std::optional<std::string> PolicyFile::token(std::string_view key) const
{
    const auto value = _policy[key];
    return value.truthy() ? std::optional(value.toText()) : std::nullopt;
}

bool PolicyFile::hasConfigurationCacheExipred() const
{
    return !_storedConfigurationToken || _storedConfigurationToken != token(CONFIGURATION_TOKEN);
}

bool PolicyFile::hasPlayerCacheExpired() const
{
    return !_storedPlayerToken || _storedPlayerToken != getPlayerExpiry();
}

std::optional<std::string> PolicyFile::getPlayerExpiry() const
{
    return token(PLAYER_TOKEN);
}

void PolicyFile::expireConfigurationCache()
{
    _cookie->setPolicyFile(std::nullopt);
}

} // namespace shell
