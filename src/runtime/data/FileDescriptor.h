#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace runtime {

/// Owns an open file or socket, or stands for the failure to open one.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int number)
        : _number(number)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : _number(other.release())
    {
    }
    ~FileDescriptor();

    explicit operator bool() const { return _number >= 0; }
    int number() const { return _number; }
    /// A path that names this very file, also when it has no name in any folder.
    std::string path() const;

    std::optional<std::string> readAll() const;
    [[nodiscard]] bool writeAll(std::string_view bytes) const;
    /// Leaves it open, for another owner or for the life of the process.
    int release() { return std::exchange(_number, -1); }

private:
    int _number = -1;
};

} // namespace runtime
