/*
 * Runs a program with its three standard streams on pipes and its process group as a handle on its
 * descendants. Two reader threads gather output and errors into strings as they arrive, so a child
 * that writes a lot does not stall on a full pipe. They share `_mutex` and `_grown` with the
 * callers, who wait there for a further line or for the end. Exit is found by polling, and the
 * code is kept once it has been collected.
 */
#include "support/ChildProcess.h"

#include "runtime/base/Text.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace support {

namespace {

constexpr int READ_END = 0;
constexpr int WRITE_END = 1;
constexpr int CANNOT_START = 127;
constexpr int SIGNALLED = 128;

// Close-on-exec keeps these ends out of other programs that the test starts. A copy of a write end
// left open in one of them would keep the reader from ever seeing the end.
std::array<int, 2> openPipe()
{
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    return ends;
}

// Inherited variables named in the changes are dropped, then those with a value are added. From
// A=1, B=1 and C=1, removing A and setting B to 2 gives C=1 and B=2.
std::vector<std::string> variablesWith(const EnvironmentChanges& changes)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!changes.contains(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    for (const auto& [name, value] : changes) {
        if (value)
            variables.push_back(name + "=" + *value);
    }
    return variables;
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are in use. The
// null at the end is how exec finds the end of the list.
std::vector<char*> pointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (const auto& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::filesystem::directory_iterator threadsOf(int process)
{
    return std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task");
}

} // namespace

// The condition is asked at least once, even with a limit of zero, and the steady clock keeps
// changes of the system time out of it.
bool eventually(const std::function<bool()>& condition, runtime::Milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

ChildProcess::ChildProcess(const Command& command, const EnvironmentChanges& environment)
    : _name(runtime::join(command, " "))
{
    // Writing to a child that has gone must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);

    // Nothing may be allocated between the fork and the exec.
    const auto variables = variablesWith(environment);
    const auto variablePointers = pointersTo(variables);
    const auto arguments = pointersTo(command);
    const auto input = openPipe();
    const auto output = openPipe();
    const auto errors = openPipe();

    _id = fork();
    if (_id < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (_id == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // An ignored signal stays ignored across exec, so the program would otherwise inherit the
        // setting made above.
        std::signal(SIGPIPE, SIG_DFL);
        dup2(input[READ_END], STDIN_FILENO);
        dup2(output[WRITE_END], STDOUT_FILENO);
        dup2(errors[WRITE_END], STDERR_FILENO);
        execvpe(arguments[0], arguments.data(), variablePointers.data());
        // Reached only when exec has failed. `_exit` skips the exit handlers and the buffered
        // output that the fork copied from the test program.
        _exit(CANNOT_START);
    }

    // The child makes the same call, since either process may run first. Whichever does, the group
    // exists before anything here signals it.
    setpgid(_id, _id);
    // While this process held a write end, the readers would never see the end of the stream.
    for (const int end : {input[READ_END], output[WRITE_END], errors[WRITE_END]})
        close(end);
    _input = input[WRITE_END];
    // The reader threads are the last members, so they are stopped and joined before the mutex and
    // the streams they use are destroyed.
    _outputReader = std::jthread([=, this](std::stop_token stop) { collect(stop, output[READ_END], _output); });
    _errorReader = std::jthread([=, this](std::stop_token stop) { collect(stop, errors[READ_END], _errors); });
}

ChildProcess::~ChildProcess()
{
    closeInput();
    // Servers get the chance to remove their sockets.
    kill(-_id, SIGTERM);
    const bool ended = waitForExit(5s).has_value();
    // Sent even if the program itself has ended, for descendants still in its group.
    kill(-_id, SIGKILL);
    if (!ended)
        waitForExit();
}

std::string ChildProcess::run(const Command& command, const EnvironmentChanges& environment, std::string_view input)
{
    ChildProcess child(command, environment);
    child.write(input);
    child.closeInput();
    // An empty result also differs from 0, so a command that still runs at the limit counts as
    // failed.
    if (child.waitForExit() != 0)
        throw std::runtime_error(child._name + " failed: " + child.errors());

    // The process can be gone before its last bytes have been read, hence the wait for the end of
    // the stream.
    std::unique_lock lock(child._mutex);
    child._grown.wait_for(lock, PATIENCE, [&] { return child._output.ended; });
    return child._output.bytes;
}

void ChildProcess::write(std::string_view bytes)
{
    // A pipe may take only part of the bytes, so the rest is offered again.
    while (!bytes.empty()) {
        const auto count = ::write(_input, bytes.data(), bytes.size());
        if (count < 0)
            throw std::runtime_error(_name + " takes no more input: " + errors());
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void ChildProcess::writeLine(std::string_view line)
{
    write(std::string(line) + "\n");
}

void ChildProcess::closeInput()
{
    // The exchange makes a second call harmless, such as the destructor's after `run` has closed
    // the input.
    if (_input >= 0)
        close(std::exchange(_input, -1));
}

std::optional<std::string> ChildProcess::readLine(runtime::Milliseconds limit)
{
    std::unique_lock lock(_mutex);
    const auto lineEnd = [this] { return _output.bytes.find('\n', _readPosition); };
    _grown.wait_for(lock, limit, [&] { return lineEnd() != std::string::npos || _output.ended; });
    const auto end = lineEnd();
    if (end == std::string::npos)
        return std::nullopt;
    // With "one\ntwo\n" the first call finds the break at 3, returns "one" and moves the position
    // to 4. A last piece without a break is never returned here, but `output` has it.
    const auto start = std::exchange(_readPosition, end + 1);
    return _output.bytes.substr(start, end - start);
}

std::vector<std::string> ChildProcess::readThrough(std::string_view part, runtime::Milliseconds limit)
{
    // One deadline covers all the lines, so a child that keeps writing other things cannot extend
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<std::string> lines;
    while (const auto line = readLine(deadline - std::chrono::steady_clock::now())) {
        lines.push_back(*line);
        if (runtime::contains(*line, part))
            return lines;
    }
    throw std::runtime_error(_name + " never wrote \"" + std::string(part) + "\". It wrote:\n"
        + runtime::join(lines, "\n") + "\n" + errors());
}

std::string ChildProcess::output() const
{
    const std::lock_guard lock(_mutex);
    return _output.bytes;
}

std::string ChildProcess::errors() const
{
    const std::lock_guard lock(_mutex);
    return _errors.bytes;
}

void ChildProcess::signal(int number)
{
    // Once the exit code has been collected, the system may give the same id to another process.
    if (!_exitCode)
        kill(_id, number);
}

std::optional<int> ChildProcess::waitForExit(runtime::Milliseconds limit)
{
    const auto hasExited = [this] {
        int status = 0;
        // The system hands out the status only once, so it is kept for later calls. An end by
        // signal 9 becomes 128 + 9 = 137.
        if (!_exitCode && waitpid(_id, &status, WNOHANG) == _id)
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : SIGNALLED + WTERMSIG(status);
        return _exitCode.has_value();
    };
    return eventually(hasExited, limit) ? _exitCode : std::nullopt;
}

runtime::Milliseconds ChildProcess::processorTime() const
{
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(_id, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error(_name + " has ended: " + errors());
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

long ChildProcess::sleepCount(Threads threads) const
{
    long total = 0;
    for (const auto& thread : threadsOf(_id)) {
        // On Linux the first thread has the id of the process.
        if (threads == Threads::Workers && thread.path().filename() == std::to_string(_id))
            continue;
        std::ifstream status(thread.path() / "status");
        for (std::string word; status >> word;) {
            // Whole words are compared, so the count of "nonvoluntary_ctxt_switches:" is left out.
            if (long count = 0; word == "voluntary_ctxt_switches:" && status >> count)
                total += count;
        }
    }
    return total;
}

void ChildProcess::collect(std::stop_token stop, int descriptor, Stream& stream)
{
    // A descendant that left the process group may hold the pipe open for ever.
    constexpr int LOOK_AGAIN_MS = 100;
    std::array<char, 1 << 16> buffer;
    while (!stream.ended && !stop.stop_requested()) {
        pollfd readable{descriptor, POLLIN, 0};
        if (poll(&readable, 1, LOOK_AGAIN_MS) <= 0)
            continue;
        const auto count = read(descriptor, buffer.data(), buffer.size());
        // Taken only after the read, so that callers are not locked out while it waits for bytes.
        const std::lock_guard lock(_mutex);
        if (count > 0)
            stream.bytes.append(buffer.data(), static_cast<std::size_t>(count));
        else
            stream.ended = true;
        _grown.notify_all();
    }
    close(descriptor);
}

} // namespace support
