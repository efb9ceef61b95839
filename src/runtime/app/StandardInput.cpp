#include "runtime/app/StandardInput.h"

#include "runtime/base/Loop.h"
#include "runtime/data/FileDescriptor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace runtime {

namespace {

/// Empty at the end of the input, and once the wake-up has been signalled.
std::string readSome(const FileDescriptor& wakeUp)
{
    pollfd sources[]{{STDIN_FILENO, POLLIN, 0}, {wakeUp.number(), POLLIN, 0}};
    if (TEMP_FAILURE_RETRY(poll(sources, std::size(sources), -1)) < 0 || sources[1].revents != 0)
        return {};
    char buffer[1 << 14];
    const auto count = TEMP_FAILURE_RETRY(read(STDIN_FILENO, buffer, sizeof buffer));
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
}

} // namespace

Worker readStandardInput(Callback<const std::string&> onLine, Callback<> onEnd)
{
    const auto job = [onLine, onEnd, mailbox = Loop::current().mailbox()](std::stop_token stop) {
        const FileDescriptor wakeUp(eventfd(0, EFD_CLOEXEC));
        const std::stop_callback onStop(stop, [&] { eventfd_write(wakeUp.number(), 1); });

        std::string line;
        const auto finishLine = [&] { mailbox.post([onLine, text = std::exchange(line, {})] { onLine(text); }); };
        for (std::string bytes; !(bytes = readSome(wakeUp)).empty();) {
            for (const char byte : bytes) {
                if (byte == '\n')
                    finishLine();
                else
                    line += byte;
            }
        }
        if (stop.stop_requested())
            return;
        if (!line.empty())
            finishLine();
        mailbox.post(onEnd);
    };
    return Worker("standard input", job);
}

} // namespace runtime
