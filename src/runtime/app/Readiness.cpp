#include "runtime/app/Readiness.h"

#include "runtime/data/FileDescriptor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace runtime {

bool awaitReadable(int descriptor, const std::stop_token& stop)
{
    const FileDescriptor wakeUp(eventfd(0, EFD_CLOEXEC));
    const std::stop_callback onStop(stop, [&] { eventfd_write(wakeUp.number(), 1); });
    pollfd sources[]{{descriptor, POLLIN, 0}, {wakeUp.number(), POLLIN, 0}};
    return wakeUp && TEMP_FAILURE_RETRY(poll(sources, std::size(sources), -1)) > 0 && !stop.stop_requested();
}

} // namespace runtime
