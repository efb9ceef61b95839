#pragma once

#include "runtime/base/Time.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace support {

using Command = std::vector<std::string>;
/// Changes to the test's own environment. A variable without a value is removed.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

/// Generous, because a busy machine must not fail a test.
inline constexpr runtime::Milliseconds PATIENCE = 60s;

/// Asks again and again until the condition holds, for what happens in other processes. False at the limit.
[[nodiscard]] bool eventually(const std::function<bool()>& condition, runtime::Milliseconds limit = PATIENCE);

/// A program that a test runs and talks to line by line. It and its descendants are ended with this
/// object, and it never outlives the thread that started it.
class ChildProcess {
public:
    /// The program is looked up in PATH. One that cannot be started exits with 127.
    explicit ChildProcess(const Command& command, const EnvironmentChanges& environment = {});
    ~ChildProcess();

    /// Runs a command to its end and gives its standard output. Throws unless it exits with 0.
    static std::string run(
        const Command& command, const EnvironmentChanges& environment = {}, std::string_view input = {});

    int id() const { return _id; }

    void write(std::string_view bytes);
    void writeLine(std::string_view line);
    void closeInput();

    /// The next line of standard output. Nothing at the limit, or once the output has ended.
    std::optional<std::string> readLine(runtime::Milliseconds limit = PATIENCE);
    /// The lines up to and including the next one that contains `part`. Throws when none comes.
    std::vector<std::string> readThrough(std::string_view part, runtime::Milliseconds limit = PATIENCE);
    /// All that it has written so far, read or not.
    std::string output() const;
    std::string errors() const;

    void signal(int number);
    /// The exit code, or 128 plus the signal that ended it. Nothing when it still runs at the limit.
    std::optional<int> waitForExit(runtime::Milliseconds limit = PATIENCE);

    /// The workers are all threads but the first, which runs the loop.
    enum class Threads { All, Workers };

    /// Of all its threads together: the processor time used, and how often they went to sleep.
    runtime::Milliseconds processorTime() const;
    long sleepCount(Threads threads = Threads::All) const;

private:
    struct Stream {
        std::string bytes;
        bool ended = false;
    };

    void collect(std::stop_token stop, int descriptor, Stream& stream);

    std::string _name;
    int _id = -1;
    int _input = -1;
    std::optional<int> _exitCode;

    mutable std::mutex _mutex;
    std::condition_variable _grown;
    Stream _output;
    Stream _errors;
    std::size_t _readPosition = 0;
    std::jthread _outputReader;
    std::jthread _errorReader;
};

} // namespace support
