#include "runtime/data/Files.h"

#include "runtime/base/ScopeExit.h"
#include "runtime/data/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

namespace runtime {

namespace {

constexpr mode_t OWNER_ONLY = 0600;

bool fill(const FileDescriptor& draft, std::string_view bytes)
{
    return draft && draft.writeAll(bytes) && fdatasync(draft.number()) == 0;
}

/// The draft gets its name only once it is whole, so a writer that is killed leaves nothing behind.
bool writeUnnamed(const std::string& draftPath, std::string_view bytes)
{
    const auto folder = std::filesystem::path(draftPath).remove_filename() / ".";
    const FileDescriptor draft(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, OWNER_ONLY));
    return fill(draft, bytes)
        && linkat(AT_FDCWD, draft.path().c_str(), AT_FDCWD, draftPath.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

/// For file systems that have no unnamed files.
bool writeNamed(const std::string& draftPath, std::string_view bytes)
{
    return fill(FileDescriptor(open(draftPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, OWNER_ONLY)), bytes);
}

/// Writes a draft beside the file, and only when that is safely on disk gives it the file's name.
bool publish(const std::string& path, std::string_view bytes, int (*giveName)(const char* from, const char* to))
{
    const auto draftPath = path + ".draft-" + std::to_string(std::random_device()());
    const ScopeExit removeDraft([&] { unlink(draftPath.c_str()); });
    return (writeUnnamed(draftPath, bytes) || writeNamed(draftPath, bytes))
        && giveName(draftPath.c_str(), path.c_str()) == 0;
}

} // namespace

std::optional<std::string> readFile(const std::string& path)
{
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return file ? file.readAll() : std::nullopt;
}

std::string packagedPath(std::string_view path)
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path().parent_path() / "share/ordwyn").string().append(path);
}

bool replaceFile(const std::string& path, std::string_view bytes)
{
    return publish(path, bytes, std::rename);
}

bool createFile(const std::string& path, std::string_view bytes)
{
    return publish(path, bytes, link);
}

} // namespace runtime
