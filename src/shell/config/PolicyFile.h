#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Value.h"

namespace runtime {
class NativeStatusEvent;
class Stage;
class UrlLoader;
} // namespace runtime

namespace shell {

class INativeExtensionMediator;
class SettingsCookie;

class PolicyFileEvent final : public runtime::Event {
public:
    static constexpr std::string_view POLICY_FILE_LOADED = "onPolicyFileLoaded";
    static constexpr std::string_view POLICY_FILE_PROCEED = "onPolicyFileProceed";
    static constexpr std::string_view POLICY_FILE_ERROR = "onPolicyFileError";

    using Event::Event;
};

/// The remote file that says whether this version of the app may run, and whether the kept configuration and
/// player module are still current.
class PolicyFile final : public runtime::EventDispatcher {
public:
    enum Status { UNKNOWN = -1, PROCEED, KILL_APP, OPTIONAL_UPDATE, MANDATORY_UPDATE };

    PolicyFile(std::shared_ptr<SettingsCookie> cookie, std::shared_ptr<INativeExtensionMediator> nativeExtension,
        std::weak_ptr<runtime::Stage> stage);

    /// The kept policy's tokens become those with which the whole run compares.
    void loadFromCache();
    /// The caller keeps the loader. The kept policy never stands in for a failed download.
    void load(const std::shared_ptr<runtime::UrlLoader>& loader, std::string_view url);

    /// Announces that the app may proceed, or prompts the user. The answer to a prompt raises the exit
    /// request, unless it declines an optional update.
    Status checkApplicationStatus();

    std::string getConfigurationURL() const;
    /// A missing token equals no other, not even another missing one.
    bool hasConfigurationCacheExipred() const;
    bool hasPlayerCacheExpired() const;
    std::optional<std::string> getPlayerExpiry() const;
    /// Makes the next start fetch the configuration and the module again.
    void expireConfigurationCache();

    void destroy();

private:
    void onDownloaded(const runtime::Event& event);
    void onDownloadFailed();
    void read(std::string_view text);
    std::optional<std::string> token(std::string_view key) const;
    Status orderedStatus() const;
    void prompt();
    void onNativeStatus(const runtime::NativeStatusEvent& event);

    const std::shared_ptr<SettingsCookie> _cookie;
    const std::shared_ptr<INativeExtensionMediator> _nativeExtension;
    const std::weak_ptr<runtime::Stage> _stage;
    core::EventHandler _download;
    core::EventHandler _prompt;
    runtime::Value _policy;
    Status _status = UNKNOWN;
    std::optional<std::string> _storedConfigurationToken;
    std::optional<std::string> _storedPlayerToken;
};

} // namespace shell
