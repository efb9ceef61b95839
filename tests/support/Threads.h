#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace support {

/// The names of this process's threads. One that ends while the list is read can hide one after it, so the list is read
/// until two readings agree.
inline std::multiset<std::string> threadNames()
{
    const auto read = [] {
        std::multiset<std::string> names;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            names.insert(name);
        }
        return names;
    };
    auto names = read();
    for (auto again = read(); again != names; again = read())
        names = std::move(again);
    return names;
}

/// The idle and busy threads of the toolkit's own pool in this process.
inline int toolkitPoolThreads()
{
    return static_cast<int>(threadNames().count("Thread (pooled)"));
}

} // namespace support
