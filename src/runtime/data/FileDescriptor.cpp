#include "runtime/data/FileDescriptor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace runtime {

FileDescriptor::~FileDescriptor()
{
    if (*this)
        close(_number);
}

std::string FileDescriptor::path() const
{
    return "/proc/self/fd/" + std::to_string(_number);
}

std::optional<std::string> FileDescriptor::readAll() const
{
    std::string bytes;
    if (struct stat status{}; fstat(_number, &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(status.st_size);
    std::array<char, 64 << 10> buffer;
    for (;;) {
        const auto count = TEMP_FAILURE_RETRY(read(_number, buffer.data(), buffer.size()));
        if (count <= 0)
            return count == 0 ? std::optional(std::move(bytes)) : std::nullopt;
        bytes.append(buffer.data(), count);
    }
}

bool FileDescriptor::writeAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const auto count = TEMP_FAILURE_RETRY(write(_number, bytes.data(), bytes.size()));
        if (count <= 0)
            return false;
        bytes.remove_prefix(count);
    }
    return true;
}

} // namespace runtime
