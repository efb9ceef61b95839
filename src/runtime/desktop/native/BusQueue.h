#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace runtime {

/// Talks to the desktop's session bus, one job after the other, on a thread that starts with the first job. So
/// neither the connecting nor a slow service holds up the loop. Without a bus the jobs are dropped.
///
/// Its end waits for the jobs, since the last of them take back what the app has shown: declare it after the
/// fields that they use.
class BusQueue {
public:
    using Job = std::function<void(QDBusConnection& bus)>;

    void post(Job job);

    /// For a job: calls a method of a service whose interface has the service's name. Empty when the call fails.
    static QVariant call(
        QDBusConnection& bus, const char* service, const char* method, const QVariantList& arguments = {});

private:
    void work(std::stop_token stop);
    Job nextJob(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _posted;
    std::deque<Job> _jobs;
    std::jthread _thread;
};

} // namespace runtime
