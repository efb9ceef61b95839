#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/data/StorageFile.h"
#include "support/TemporaryFolder.h"

namespace support {

/// A fresh, empty folder that is the storage folder while this lives, and is then deleted.
class TemporaryStorage {
public:
    TemporaryStorage();

    const std::string& path() const { return _root.path(); }
    std::string pathOf(std::string_view name) const { return _root.pathOf(name); }
    /// Stores and files that are opened from now on can be neither read nor written.
    void makeUnusable();

private:
    TemporaryFolder _root;
    runtime::StorageFolder _folder;
    runtime::Replacement<runtime::StorageFolder> _installed{_folder};
};

} // namespace support
