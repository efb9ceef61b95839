#pragma once

#include <string>
#include <string_view>

namespace support {

/// A fresh, empty folder of the system's temporary ones, deleted with all that it holds when this is dropped.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string pathOf(std::string_view name) const;

private:
    std::string _path;
};

} // namespace support
