#pragma once

#include "runtime/base/Timeout.h"

namespace player {

/// The timing of an attempt to get past an error: it repeats an action until it is ended or runs out of time.
class ErrorRecovery final : public runtime::Object {
public:
    static constexpr auto MIN_TIME_BETWEEN_ERROR_RECOVERY_METHOD_CALLS = 1000ms;
    static constexpr auto DEFAULT_TIMEOUT = 60s;
    static runtime::Milliseconds ERROR_RECOVERY_ATTEMPT_TIMEOUT;

    /// `onTimeout` comes before the action's last call.
    explicit ErrorRecovery(runtime::Callback<> onTimeout);

    /// Calls the action now. Waits that are under way go on.
    void attempt(const runtime::Callback<>& action);
    /// The action has failed again: the wait for its next call begins anew.
    void retryLater();
    void end();
    void setTimeout(runtime::Milliseconds timeout);

private:
    void startTimeout();
    void retry();
    void giveUp();

    const runtime::Callback<> _onTimeout;
    runtime::Callback<> _action;
    runtime::Timeout _retry;
    runtime::Timeout _timeout;
};

} // namespace player
