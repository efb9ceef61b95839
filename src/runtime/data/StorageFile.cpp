#include "runtime/data/StorageFile.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Replacement.h"
#include "runtime/data/Files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace runtime {

namespace {

namespace fs = std::filesystem;

std::string absolutePathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

/// Empty for a user without a home.
std::string userDataFolder()
{
    if (auto folder = absolutePathIn("XDG_DATA_HOME"); !folder.empty())
        return folder;
    const auto home = absolutePathIn("HOME");
    return home.empty() ? "" : home + "/.local/share";
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == name.npos && name.find('\0') == name.npos;
}

} // namespace

StorageFolder StorageFolder::current()
{
    if (const auto* replacement = Replacement<StorageFolder>::current())
        return *replacement;
    const auto parent = userDataFolder();
    return {parent.empty() ? "" : parent + "/" + Deployment::current().text("app.id")};
}

bool StorageFolder::prepare() const
{
    std::error_code error;
    if (fs::create_directories(path, error))
        fs::permissions(path, fs::perms::owner_all, error);
    return fs::is_directory(path, error) && access(path.c_str(), W_OK | X_OK) == 0;
}

StorageFile::StorageFile(std::string_view name)
    : _folder(StorageFolder::current())
{
    if (isPlainName(name) && !_folder.path.empty())
        _path = _folder.path + "/" + std::string(name);
}

bool StorageFile::exists() const
{
    std::error_code error;
    return fs::exists(_path, error);
}

std::optional<std::string> StorageFile::read() const
{
    return readFile(_path);
}

bool StorageFile::write(std::string_view bytes) const
{
    return !_path.empty() && _folder.prepare() && replaceFile(_path, bytes);
}

bool StorageFile::create(std::string_view bytes) const
{
    return !_path.empty() && _folder.prepare() && createFile(_path, bytes);
}

void StorageFile::remove() const
{
    std::error_code error;
    fs::remove(_path, error);
}

} // namespace runtime
