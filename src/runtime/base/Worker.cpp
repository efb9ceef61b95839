#include "runtime/base/Worker.h"

#include "runtime/base/Log.h"

#include <pthread.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

namespace runtime {

namespace {

struct Thread {
    std::atomic<bool> finished = false;
    std::jthread thread;
};

std::mutex threadsMutex;
std::list<Thread> threads;

// NOLINTNEXTLINE(performance-unnecessary-value-param): what the job holds goes before the thread counts as finished.
void runJob(const char* name, std::function<void(std::stop_token)> job, const std::stop_token& stop)
{
    pthread_setname_np(pthread_self(), name);
    try {
        job(stop);
    } catch (const std::exception& error) {
        logError(std::string(name) + " failed: " + error.what());
    }
}

} // namespace

Worker::Worker(const char* name, std::function<void(std::stop_token)> job)
{
    const std::lock_guard lock(threadsMutex);
    threads.remove_if([](const Thread& thread) { return thread.finished.load(); });

    auto& entry = threads.emplace_back();
    entry.thread = std::jthread([name, job = std::move(job), &finished = entry.finished](std::stop_token stop) mutable {
        runJob(name, std::exchange(job, nullptr), stop);
        finished = true;
    });
    _stop = entry.thread.get_stop_source();
}

Worker& Worker::operator=(Worker&& other) noexcept
{
    stop();
    _stop = std::move(other._stop);
    return *this;
}

void Worker::stopAndJoinAll()
{
    // A worker may start another while it winds down.
    for (;;) {
        std::list<Thread> running;
        {
            const std::lock_guard lock(threadsMutex);
            running.swap(threads);
        }
        if (running.empty())
            return;
        for (auto& entry : running)
            entry.thread.request_stop();
    }
}

} // namespace runtime
