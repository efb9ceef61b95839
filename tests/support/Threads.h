#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace support {

/// The idle and busy threads of the toolkit's own pool in this process.
inline int toolkitPoolThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name == "Thread (pooled)";
    }
    return count;
}

} // namespace support
