#include "runtime/base/Loop.h"

#include "runtime/base/Log.h"
#include "runtime/base/Worker.h"

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace runtime {

namespace {

// Process-wide, so that a ticket of an earlier loop never names a task of this one.
std::uint64_t lastSerial = 0;

} // namespace

struct Mailbox::Queue {
    void wakeLoop()
    {
        const std::lock_guard lock(mutex);
        if (wake)
            wake();
    }

    std::vector<Task> takeAll()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(tasks, {});
    }

    std::mutex mutex;
    std::vector<Task> tasks;
    Task wake;
    bool open = true;
};

struct Loop::Agenda : std::map<Ticket, Task> {};

void Mailbox::post(Task task) const
{
    const std::lock_guard lock(_queue->mutex);
    if (!_queue->open)
        return;
    _queue->tasks.push_back(std::move(task));
    if (_queue->wake)
        _queue->wake();
}

double uptimeMs()
{
    return std::floor(Loop::current().now().count());
}

Loop& Loop::current()
{
    if (auto* loop = Replacement<Loop>::current())
        return *loop;
    throw std::logic_error("there is no event loop");
}

Loop::Loop()
    : _agenda(std::make_unique<Agenda>())
{
    _mailbox._queue = std::make_shared<Mailbox::Queue>();
}

Loop::~Loop()
{
    {
        const std::lock_guard lock(_mailbox._queue->mutex);
        _mailbox._queue->open = false;
    }
    _mailbox._queue->takeAll();
    // Dropping a task may cancel others.
    while (!_agenda->empty())
        _agenda->extract(_agenda->begin());
    Worker::stopAndJoinAll();
}

void Loop::post(Task task)
{
    schedule(now(), std::move(task));
}

Loop::Ticket Loop::schedule(Milliseconds due, Task task)
{
    const Ticket ticket{due.count(), ++lastSerial};
    const auto entry = _agenda->emplace(ticket, std::move(task)).first;
    if (entry == _agenda->begin())
        _mailbox._queue->wakeLoop();
    return ticket;
}

void Loop::cancel(Ticket ticket)
{
    _agenda->extract(ticket);
}

void Loop::requestExit(int code)
{
    if (!_exitCode)
        _exitCode = code;
    _mailbox._queue->wakeLoop();
}

void Loop::runTurn()
{
    const Ticket last{now().count(), lastSerial};
    for (const auto& task : _mailbox._queue->takeAll()) {
        if (!_exitCode)
            runGuarded(task);
    }
    while (!_exitCode && !_agenda->empty()) {
        const auto first = _agenda->begin();
        if (first->first.dueMs > last.dueMs || first->first.serial > last.serial)
            return;
        runGuarded(_agenda->extract(first).mapped());
    }
}

std::optional<Milliseconds> Loop::nextDue() const
{
    const std::lock_guard lock(_mailbox._queue->mutex);
    if (!_mailbox._queue->tasks.empty())
        return now();
    if (_agenda->empty())
        return std::nullopt;
    return Milliseconds(_agenda->begin()->first.dueMs);
}

void Loop::setWaker(Task wake)
{
    const std::lock_guard lock(_mailbox._queue->mutex);
    _mailbox._queue->wake = std::move(wake);
}

void Loop::onUncaught(const std::exception& error)
{
    logError(std::string("uncaught exception: ") + error.what());
}

void Loop::runGuarded(const Task& task)
{
    try {
        task();
    } catch (const std::exception& error) {
        onUncaught(error);
    } catch (...) {
        onUncaught(std::runtime_error("not a standard exception"));
    }
}

} // namespace runtime
