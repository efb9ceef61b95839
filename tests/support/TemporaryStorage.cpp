#include "support/TemporaryStorage.h"

namespace support {

TemporaryStorage::TemporaryStorage()
{
    _folder.path = _root.path();
}

void TemporaryStorage::makeUnusable()
{
    // Permissions would not stop a test that runs as root.
    _folder.path = "/dev/null/storage";
}

} // namespace support
