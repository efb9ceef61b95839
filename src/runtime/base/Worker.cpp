#include "runtime/base/Worker.h"

#include "runtime/base/Heap.h"
#include "runtime/base/Log.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace runtime {

namespace {

/// How long the end of the loop waits for the workers. A sound server that no longer answers holds its library's
/// calls for ever, and the user has asked to quit.
constexpr std::chrono::seconds STOP_LIMIT{1};

struct Thread {
    const char* name = "";
    /// The thread holds it too, since a thread that is left behind may still finish.
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread;
};

std::mutex threadsMutex;
std::condition_variable threadFinished;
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
    shareOneHeap();
    const std::lock_guard lock(threadsMutex);
    threads.remove_if([](const Thread& thread) { return thread.finished->load(); });

    auto& entry = threads.emplace_back();
    entry.name = name;
    entry.thread = std::jthread([name, job = std::move(job), finished = entry.finished](std::stop_token stop) mutable {
        runJob(name, std::exchange(job, nullptr), stop);
        const std::lock_guard finishing(threadsMutex);
        *finished = true;
        threadFinished.notify_all();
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
    const auto deadline = std::chrono::steady_clock::now() + STOP_LIMIT;
    // A worker may start another while it winds down.
    for (;;) {
        std::list<Thread> running;
        {
            std::unique_lock lock(threadsMutex);
            running.swap(threads);
            if (running.empty())
                return;
            for (auto& entry : running)
                entry.thread.request_stop();
            threadFinished.wait_until(lock, deadline, [&] {
                return std::ranges::all_of(running, [](const Thread& entry) { return entry.finished->load(); });
            });
            // One that hangs stays parked where it is until the process ends.
            for (auto& entry : running) {
                if (!*entry.finished) {
                    logError(std::string(entry.name) + " did not stop in time, and is left behind");
                    entry.thread.detach();
                }
            }
        }
        // The others have finished their jobs, so joining them takes no time.
    }
}

} // namespace runtime
