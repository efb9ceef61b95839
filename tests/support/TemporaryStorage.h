#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/data/StorageFile.h"

namespace support {

/// A fresh, empty folder that is the storage folder while this lives, and is then deleted.
class TemporaryStorage {
public:
    TemporaryStorage();
    ~TemporaryStorage();

    const std::string& path() const { return _root; }
    std::string pathOf(std::string_view name) const;
    /// Stores and files that are opened from now on can be neither read nor written.
    void makeUnusable();

private:
    std::string _root;
    runtime::StorageFolder _folder;
    runtime::Replacement<runtime::StorageFolder> _installed{_folder};
};

} // namespace support
