#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class UrlLoader;
}

namespace shell {

class ConfigurationFile;
class LaunchParametersMediator;
class PolicyFile;

class ConfigLoaderEvent final : public runtime::Event {
public:
    static constexpr std::string_view COMPLETE = "ConfigLoaderEvent.COMPLETE";
    static constexpr std::string_view ERROR = "ConfigLoaderEvent.ERROR";

    explicit ConfigLoaderEvent(std::string_view type, std::string_view message = {})
        : Event(type)
        , message(message)
    {
    }

    const std::string message;
};

/// Fetches the policy and then, when it has changed, the configuration, under one time limit. The limit stands
/// still while a prompt waits for the user.
class ConfigLoader final : public runtime::EventDispatcher {
public:
    static constexpr std::string_view ERROR_MSG_POLICY = "Error loading policy file";
    static constexpr std::string_view ERROR_MSG_CONFIG = "Error loading configuration file";
    static constexpr std::string_view ERROR_MSG_TIMEOUT = "Timeout configuration file loading error";

    /// Fills both files from their kept copies.
    ConfigLoader(std::shared_ptr<PolicyFile> policyFile, std::shared_ptr<ConfigurationFile> configurationFile,
        std::shared_ptr<LaunchParametersMediator> launchParameters, runtime::Milliseconds loadTimeout = 30s);

    /// One run, with at most one outcome, which never comes inside this call.
    void load();
    void destroy();

protected:
    void onCreated() override;

private:
    std::string policyUrl() const;
    void startTimer();
    void onPolicyLoaded();
    void onProceed();
    void onConfigurationFailed();
    void complete();
    void fail(std::string_view message);
    void endRun();

    const std::shared_ptr<PolicyFile> _policyFile;
    const std::shared_ptr<ConfigurationFile> _configurationFile;
    const std::shared_ptr<LaunchParametersMediator> _launchParameters;
    const runtime::Milliseconds _loadTimeout;
    core::EventHandler _policyEvents;
    core::EventHandler _configurationEvents;
    std::shared_ptr<runtime::UrlLoader> _loader;
    runtime::Timeout _timer;
    runtime::Milliseconds _timerStartedAt{0};
    runtime::Milliseconds _timeLeft{0};
};

} // namespace shell
