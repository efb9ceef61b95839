/*
 * Turns stop signals into a callback on the loop: the handler only adds to an eventfd, and a
 * worker waits on it and posts to the loop's mailbox.
 */
#include "runtime/app/StopSignals.h"

#include "runtime/app/Readiness.h"
#include "runtime/base/Loop.h"

#include <sys/eventfd.h>

#include <csignal>

namespace runtime {

namespace {

/// Never closed, since a signal may come at any moment.
int raised = -1;

void noteSignal(int)
{
    // A handler may make only async-signal-safe calls, so the real work is left to the worker.
    eventfd_write(raised, 1);
}

} // namespace

Worker catchStopSignals(Callback<> onSignal)
{
    // Created before the handlers are installed, since they write to it.
    raised = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    struct sigaction action{};
    action.sa_handler = noteSignal;
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);

    return Worker("stop signals", [onSignal, mailbox = Loop::current().mailbox()](std::stop_token stop) {
        if (awaitReadable(raised, stop))
            mailbox.post(onSignal);
    });
}

} // namespace runtime
