#include "support/TemporaryStorage.h"

#include <cstdlib>
#include <filesystem>

namespace support {

TemporaryStorage::TemporaryStorage()
    : _root(std::filesystem::temp_directory_path() / "ordwyn-test-XXXXXX")
{
    if (!mkdtemp(_root.data()))
        throw std::runtime_error("cannot make a temporary folder");
    _folder.path = _root;
}

TemporaryStorage::~TemporaryStorage()
{
    std::error_code error;
    std::filesystem::remove_all(_root, error);
}

std::string TemporaryStorage::pathOf(std::string_view name) const
{
    return _root + "/" + std::string(name);
}

void TemporaryStorage::makeUnusable()
{
    // Permissions would not stop a test that runs as root.
    _folder.path = "/dev/null/storage";
}

} // namespace support
