// Preloaded into a program, this makes its writes below the folder FAULTY_DISK go wrong. Unlike a mounted file
// system it needs no privileges. With FAULTY_DISK_KILLS_AT, the program is killed halfway through the first write
// that holds that text; without, the disk is full.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool isOnFaultyDisk(int file)
{
    const char* folder = std::getenv("FAULTY_DISK");
    char link[32];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const auto length = readlink(link, path, sizeof path);
    return folder && length > 0 && std::string_view(path, length).starts_with(folder);
}

/// So that a read-only folder stops root too.
[[gnu::constructor]] void submitToPermissions()
{
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, capabilities);
    capabilities[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    capabilities[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].permitted &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, capabilities);
}

} // namespace

extern "C" ssize_t write(int file, const void* bytes, size_t count)
{
    if (isOnFaultyDisk(file)) {
        const char* fatalText = std::getenv("FAULTY_DISK_KILLS_AT");
        if (!fatalText) {
            errno = ENOSPC;
            return -1;
        }
        if (std::string_view(static_cast<const char*>(bytes), count).find(fatalText) != std::string_view::npos) {
            syscall(SYS_write, file, bytes, count / 2);
            raise(SIGKILL);
        }
    }
    return syscall(SYS_write, file, bytes, count);
}
