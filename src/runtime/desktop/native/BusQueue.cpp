/*
 * Runs posted jobs in order on one background thread that owns the use of the session bus. Callers
 * append under the mutex and wake the thread, which takes one job at a time and runs it with the
 * lock released, so a slow job does not block posting.
 */
#include "runtime/desktop/native/BusQueue.h"

namespace runtime {

namespace {

/// A service that hangs delays the app's exit by no more than this for each call.
constexpr int CALL_LIMIT_MS = 3000;

} // namespace

void BusQueue::post(Job job)
{
    const std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
    _posted.notify_one();
    if (!_thread.joinable())
        _thread = std::jthread([this](std::stop_token stop) { work(stop); });
}

QVariant BusQueue::call(QDBusConnection& bus, const char* service, const char* method, const QVariantList& arguments)
{
    // The object path is derived from the service name: "org.example.Thing" gives
    // "/org/example/Thing".
    const auto path = "/" + QString(service).replace('.', '/');
    auto request = QDBusMessage::createMethodCall(service, path, service, method);
    request.setArguments(arguments);
    const auto reply = bus.call(request, QDBus::Block, CALL_LIMIT_MS);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
}

void BusQueue::work(std::stop_token stop)
{
    auto bus = QDBusConnection::sessionBus();
    while (const auto job = nextJob(stop)) {
        if (bus.isConnected())
            job(bus);
    }
}

BusQueue::Job BusQueue::nextJob(std::stop_token stop)
{
    std::unique_lock lock(_mutex);
    // After a stop request the wait still returns true while jobs are queued, so the thread ends
    // only once the queue is empty. The null job then ends the loop in work.
    if (!_posted.wait(lock, stop, [this] { return !_jobs.empty(); }))
        return nullptr;
    auto job = std::move(_jobs.front());
    _jobs.pop_front();
    return job;
}

} // namespace runtime
