#pragma once

#include <cstdint>
#include <string>

namespace support {

/// A disk of the test's own, in memory, and of the size it asks for. Mounting it needs root.
class SmallDisk {
public:
    explicit SmallDisk(std::uint64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    static bool canMount();

    const std::string& folder() const { return _folder; }
    std::uint64_t freeBytes() const;

private:
    std::string _folder;
};

} // namespace support
