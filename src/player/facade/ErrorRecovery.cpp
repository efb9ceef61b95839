#include "player/facade/ErrorRecovery.h"

namespace player {

runtime::Milliseconds ErrorRecovery::ERROR_RECOVERY_ATTEMPT_TIMEOUT = DEFAULT_TIMEOUT;

ErrorRecovery::ErrorRecovery(runtime::Callback<> onTimeout)
    : _onTimeout(std::move(onTimeout))
{
}

void ErrorRecovery::attempt(const runtime::Callback<>& action)
{
    if (!_timeout.pending())
        startTimeout();
    if (!_retry.pending())
        retryLater();
    _action = action;
    retry();
}

void ErrorRecovery::retryLater()
{
    _retry.start(MIN_TIME_BETWEEN_ERROR_RECOVERY_METHOD_CALLS, {this, &ErrorRecovery::retry});
}

void ErrorRecovery::end()
{
    _retry.cancel();
    _timeout.cancel();
    _action = {};
}

void ErrorRecovery::setTimeout(runtime::Milliseconds timeout)
{
    ERROR_RECOVERY_ATTEMPT_TIMEOUT = timeout;
    if (_timeout.pending())
        startTimeout();
}

void ErrorRecovery::startTimeout()
{
    _timeout.start(ERROR_RECOVERY_ATTEMPT_TIMEOUT, {this, &ErrorRecovery::giveUp});
}

void ErrorRecovery::retry()
{
    _action();
}

void ErrorRecovery::giveUp()
{
    const auto action = _action;
    end();
    _onTimeout();
    action();
}

} // namespace player
