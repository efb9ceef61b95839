#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/base/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace runtime {

using Task = std::function<void()>;

/// A worker's way to the loop. Any thread may post, in order; once the loop is gone, posts are dropped.
class Mailbox {
public:
    void post(Task task) const;

private:
    friend class Loop;
    struct Queue;

    std::shared_ptr<Queue> _queue;
};

/// The one event loop: its queues, and the monotonic clock that they run on. A subclass supplies the
/// time and the waiting. Creating a loop makes it the current one; it should outlive every object.
class Loop {
public:
    /// Names a scheduled task. It stays harmless after the task has run, and under another loop.
    struct Ticket {
        double dueMs;
        std::uint64_t serial;

        auto operator<=>(const Ticket&) const = default;
    };

    static Loop& current();

    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    virtual ~Loop();

    /// Time since the loop was created.
    virtual Milliseconds now() const = 0;

    /// Runs the task on a later turn. Pass a `Callback<>` to tie it to an owner; `Timeout` can also take it back.
    void post(Task task);
    /// Tasks that are due at the same time run in order of scheduling.
    Ticket schedule(Milliseconds due, Task task);
    void cancel(Ticket ticket);
    Mailbox mailbox() const { return _mailbox; }

    /// The loop ends once the stack has unwound. The first code given holds.
    void requestExit(int code = 0);
    std::optional<int> exitCode() const { return _exitCode; }

protected:
    Loop();

    /// Runs the mail and the tasks that are due, but none that these add.
    void runTurn();
    /// When `runTurn` next has work; nothing when the loop can sleep until it is woken.
    std::optional<Milliseconds> nextDue() const;
    /// `wake` is called, on any thread, whenever `nextDue` may have become earlier. A subclass
    /// takes it back in its destructor.
    void setWaker(Task wake);

    /// An exception that reached the loop. It is logged, and the loop goes on.
    virtual void onUncaught(const std::exception& error);
    /// Runs a task as the loop does, for input that does not come through its queues.
    void runGuarded(const Task& task);

private:
    struct Agenda;

    Replacement<Loop> _installed{*this};
    Mailbox _mailbox;
    std::unique_ptr<Agenda> _agenda;
    std::optional<int> _exitCode;
};

} // namespace runtime
