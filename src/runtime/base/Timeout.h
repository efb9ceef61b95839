#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Loop.h"

namespace runtime {

/// One pending call, held as a field by its owner and cancelled when it is dropped. It never fires
/// inside the call that arms it. A delay that is negative or NaN counts as 0; an infinite one never ends.
class Timeout {
public:
    Timeout() = default;
    Timeout(const Timeout&) = delete;
    Timeout& operator=(const Timeout&) = delete;
    ~Timeout() { cancel(); }

    /// Both replace what is pending. Repeats do not drift, and those that a busy loop missed are skipped.
    void start(Milliseconds delay, Callback<> callback);
    void repeat(Milliseconds period, Callback<> callback);
    void cancel();

    /// Already false inside the call of a `start`.
    bool pending() const { return _ticket.has_value(); }

private:
    void arm(Milliseconds due, std::optional<Milliseconds> period, Callback<> callback);

    std::optional<Loop::Ticket> _ticket;
};

} // namespace runtime
