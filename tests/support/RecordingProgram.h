#pragma once

#include "support/TemporaryStorage.h"

#include <vector>

namespace support {

/// A program, in a folder of its own, that only notes how it was started.
class RecordingProgram {
public:
    explicit RecordingProgram(std::string_view name);

    const std::string& path() const { return _path; }
    /// A value for PATH under which it is found before any other of its name.
    std::string searchPath() const;
    /// Waits for that many starts. Gives all so far, each as its arguments: "[one][two]".
    std::vector<std::string> starts(std::size_t count) const;

private:
    TemporaryStorage _folder;
    std::string _path;
};

} // namespace support
