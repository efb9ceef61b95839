#include "support/SmallDisk.h"

#include "support/ChildProcess.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>

namespace support {

SmallDisk::SmallDisk(std::uint64_t bytes)
    : _folder([] {
        std::string pattern = std::filesystem::temp_directory_path() / "small-disk-XXXXXX";
        return std::string(mkdtemp(pattern.data()));
    }())
{
    ChildProcess::run({"mount", "-t", "tmpfs", "-o", "size=" + std::to_string(bytes), "tmpfs", _folder});
}

SmallDisk::~SmallDisk()
{
    // A test that fails may leave a file open on the disk, so the disk is taken away at once and freed when the file
    // is closed.
    ChildProcess(Command{"umount", "--lazy", _folder}).waitForExit();
    std::error_code error;
    std::filesystem::remove(_folder, error);
}

bool SmallDisk::canMount()
{
    return geteuid() == 0;
}

std::uint64_t SmallDisk::freeBytes() const
{
    struct statvfs disk{};
    statvfs(_folder.c_str(), &disk);
    return disk.f_bavail * disk.f_frsize;
}

} // namespace support
