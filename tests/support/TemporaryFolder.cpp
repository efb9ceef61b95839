/*
 * Makes and deletes a test's folder on disk.
 */
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace support {

TemporaryFolder::TemporaryFolder()
    : _path(std::filesystem::temp_directory_path() / "ordwyn-test-XXXXXX")
{
    // The call writes the real name over the six X's in place, so from here on `_path` names the
    // folder that exists.
    if (!mkdtemp(_path.data()))
        throw std::runtime_error("cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

std::string TemporaryFolder::pathOf(std::string_view name) const
{
    return _path + "/" + std::string(name);
}

} // namespace support
