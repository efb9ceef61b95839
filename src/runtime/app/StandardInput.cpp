#include "runtime/app/StandardInput.h"

#include "runtime/app/Readiness.h"
#include "runtime/base/Loop.h"

#include <unistd.h>

namespace runtime {

namespace {

/// Empty at the end of the input, and once the worker is to stop.
std::string readSome(const std::stop_token& stop)
{
    if (!awaitReadable(STDIN_FILENO, stop))
        return {};
    char buffer[1 << 14];
    const auto count = TEMP_FAILURE_RETRY(read(STDIN_FILENO, buffer, sizeof buffer));
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
}

} // namespace

Worker readStandardInput(Callback<const std::string&> onLine, Callback<> onEnd)
{
    const auto job = [onLine, onEnd, mailbox = Loop::current().mailbox()](std::stop_token stop) {
        std::string line;
        const auto finishLine = [&] { mailbox.post([onLine, text = std::exchange(line, {})] { onLine(text); }); };
        for (std::string bytes; !(bytes = readSome(stop)).empty();) {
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
