#pragma once

#include "runtime/base/Loop.h"

#include <string_view>

namespace runtime {

/// The loop of a program with a window. It owns the connection to the desktop, so a process makes one,
/// on its main thread, before any window or text.
///
/// Tasks run between the toolkit's events and never inside them.
class DesktopLoop final : public Loop {
public:
    /// The desktop and the screen reader know the program by this name. Throws `std::runtime_error`
    /// where there is no desktop.
    explicit DesktopLoop(std::string_view programName);
    ~DesktopLoop() override;

    /// Settles what the desktop's libraries read from the environment, as the loop does before its workers start. A
    /// change to the environment can free the list that another thread is reading, so a program that starts a thread
    /// before it makes the loop calls this first.
    static void prepareEnvironment();

    Milliseconds now() const override;

    /// Runs until an exit is requested, and gives its code.
    int run();

    /// Whatever the toolkit calls goes through here, since no exception may pass through it.
    using Loop::runGuarded;

private:
    struct Toolkit;

    void awaitWork();

    const std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::unique_ptr<Toolkit> _toolkit;
};

} // namespace runtime
