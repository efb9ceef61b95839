#include "runtime/data/Files.h"

#include "runtime/base/ScopeExit.h"
#include "runtime/data/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace runtime {

namespace {

/// Writes a draft beside the file, and only when that is safely on disk gives it the file's name.
bool publish(const std::string& path, std::string_view bytes, int (*giveName)(const char* from, const char* to))
{
    auto draftPath = path + ".draft-XXXXXX";
    const FileDescriptor draft(mkostemp(draftPath.data(), O_CLOEXEC));
    if (!draft)
        return false;
    const ScopeExit removeDraft([&] { unlink(draftPath.c_str()); });
    return draft.writeAll(bytes) && fdatasync(draft.number()) == 0 && giveName(draftPath.c_str(), path.c_str()) == 0;
}

} // namespace

std::optional<std::string> readFile(const std::string& path)
{
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return file ? file.readAll() : std::nullopt;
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
