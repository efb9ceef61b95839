#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// The app's private folder: its identifier under XDG_DATA_HOME, unless a `Replacement` names another.
struct StorageFolder {
    static StorageFolder current();

    /// Makes the folder when it is missing. False when it cannot be written to.
    bool prepare() const;

    std::string path;
};

/// A file directly in the storage folder, read and written whole. Nothing here throws, and a name that
/// would lead out of the folder names a file that neither exists nor can be written.
class StorageFile {
public:
    explicit StorageFile(std::string_view name);

    /// Empty for a name that leads out of the folder.
    const std::string& path() const { return _path; }
    bool exists() const;
    std::optional<std::string> read() const;
    /// Atomic. False when it failed, and the old content stands.
    bool write(std::string_view bytes) const;
    /// As `write`, but false when the file exists.
    bool create(std::string_view bytes) const;
    void remove() const;

private:
    StorageFolder _folder;
    std::string _path;
};

} // namespace runtime
