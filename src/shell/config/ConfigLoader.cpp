/*
 * Runs the policy download and, where needed, the configuration download as one run with a single
 * time budget. Events from the two files drive it: load starts the policy, onPolicyLoaded stops
 * the clock, onProceed fetches the configuration or finishes at once, and complete or fail reports
 * the end. Each way out goes through endRun, which silences whatever is still under way.
 */
#include "shell/config/ConfigLoader.h"

#include "runtime/net/UrlLoader.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/PolicyFile.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersMediator.h"
#include "shell/utils/ApplicationDefaults.h"
#include "shell/utils/StringUtils.h"

namespace shell {

// The handlers are built from the members, as the parameters have been moved from by then. This
// relies on both files being declared before the handlers in the class.
ConfigLoader::ConfigLoader(std::shared_ptr<PolicyFile> policyFile, std::shared_ptr<ConfigurationFile> configurationFile,
    std::shared_ptr<LaunchParametersMediator> launchParameters, runtime::Milliseconds loadTimeout)
    : _policyFile(std::move(policyFile))
    , _configurationFile(std::move(configurationFile))
    , _launchParameters(std::move(launchParameters))
    , _loadTimeout(loadTimeout)
    , _policyEvents(_policyFile)
    , _configurationEvents(_configurationFile)
{
}

void ConfigLoader::onCreated()
{
    EventDispatcher::onCreated();
    _policyFile->loadFromCache();
    _configurationFile->loadFromCache();
}

void ConfigLoader::destroy()
{
    endRun();
}

void ConfigLoader::load()
{
    // A second load drops the run before it, which then reports no outcome.
    endRun();
    _policyEvents.add(PolicyFileEvent::POLICY_FILE_ERROR, {this, [this] { fail(ERROR_MSG_POLICY); }});
    _policyEvents.add(PolicyFileEvent::POLICY_FILE_LOADED, {this, &ConfigLoader::onPolicyLoaded});
    _policyEvents.add(PolicyFileEvent::POLICY_FILE_PROCEED, {this, &ConfigLoader::onProceed});

    _loader = runtime::make<runtime::UrlLoader>();
    _policyFile->load(_loader, policyUrl());
    _timeLeft = _loadTimeout;
    startTimer();
}

std::string ConfigLoader::policyUrl() const
{
    const auto launched = _launchParameters->getValue(LaunchConstants::POLICY_FILE).as<std::string>();
    return StringUtils::isValidDomain(launched) ? launched : ApplicationDefaults::POLICY_FILE_URL;
}

void ConfigLoader::startTimer()
{
    _timerStartedAt = runtime::Loop::current().now();
    _timer.start(_timeLeft, {this, [this] { fail(ERROR_MSG_TIMEOUT); }});
}

void ConfigLoader::onPolicyLoaded()
{
    // A user may take any time over a prompt, so the limit stands still until the policy lets the run go on.
    _timer.cancel();
    // With a limit of 30 s and a policy that arrives after 4 s, 26 s are left. A prompt open for a
    // minute costs nothing, and onProceed starts the clock again with those 26 s.
    _timeLeft -= runtime::Loop::current().now() - _timerStartedAt;
    if (_policyFile->checkApplicationStatus() == PolicyFile::UNKNOWN)
        startTimer();
}

void ConfigLoader::onProceed()
{
    // A run that was cut short leaves a current token behind, but no configuration.
    if (!_policyFile->hasConfigurationCacheExipred() && _configurationFile->hasContent())
        return complete();

    _configurationEvents.add(ConfigurationFileEvent::FAIL, {this, &ConfigLoader::onConfigurationFailed});
    _configurationEvents.add(ConfigurationFileEvent::LOADED, {this, &ConfigLoader::complete});
    // This object has to hold the loader, since the file does not keep it. The new one takes the
    // place of the policy's loader.
    _loader = runtime::make<runtime::UrlLoader>();
    _configurationFile->load(_loader, _policyFile->getConfigurationURL());
    startTimer();
}

void ConfigLoader::onConfigurationFailed()
{
    // onProceed asks for this expiry, so the next run does not settle for the old configuration.
    _policyFile->expireConfigurationCache();
    fail(ERROR_MSG_CONFIG);
}

void ConfigLoader::complete()
{
    // Ends the run before telling anyone, here and in fail. A listener may call load again at
    // once, and a later endRun would cut off that new run.
    endRun();
    dispatchEvent(ConfigLoaderEvent(ConfigLoaderEvent::COMPLETE));
}

void ConfigLoader::fail(std::string_view message)
{
    endRun();
    dispatchEvent(ConfigLoaderEvent(ConfigLoaderEvent::ERROR, message));
}

void ConfigLoader::endRun()
{
    _timer.cancel();
    _policyEvents.removeAllListeners();
    _configurationEvents.removeAllListeners();
    _loader.reset();
}

} // namespace shell
