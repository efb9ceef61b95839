#pragma once

#include <functional>
#include <stop_token>

namespace runtime {

/// A thread of the runtime, which allocates from the process's one heap. Dropping it asks the thread to stop and never
/// waits, so the job shares its state by `shared_ptr`, watches the token, and hands results over through a `Mailbox`.
class Worker {
public:
    Worker() = default;
    /// The name, of 15 characters at most, shows in debuggers and profilers.
    Worker(const char* name, std::function<void(std::stop_token)> job);
    Worker(Worker&&) noexcept = default;
    Worker& operator=(Worker&& other) noexcept;
    ~Worker() { stop(); }

    void stop() { _stop.request_stop(); }

    /// The end of the loop calls this, so that no thread outlives the libraries that it uses. A thread that has not
    /// finished within a second hangs in a library, and is left where it is, so that the program still ends.
    static void stopAndJoinAll();

private:
    std::stop_source _stop{std::nostopstate};
};

} // namespace runtime
