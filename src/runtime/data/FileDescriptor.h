#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// Owns an open file, or stands for the failure to open one.
class FileDescriptor {
public:
    explicit FileDescriptor(int number)
        : _number(number)
    {
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    explicit operator bool() const { return _number >= 0; }
    int number() const { return _number; }
    /// A path that names this very file, also when it has no name in any folder.
    std::string path() const;

    std::optional<std::string> readAll() const;
    [[nodiscard]] bool writeAll(std::string_view bytes) const;
    /// For the life of the process.
    void leaveOpen() { _number = -1; }

private:
    int _number;
};

} // namespace runtime
