#pragma once

#include <string>

namespace runtime {

/// What the runtime says of itself and the device. A test changes a copy and installs it with a `Replacement`.
struct SystemFacts {
    static const SystemFacts& current();

    /// The runtime's name and version, for the user agent.
    std::string productName;
    std::string productVersion;
    /// Three letters for the platform, a blank and the version: "LNX 1,0,0,0".
    std::string versionText;
    /// The name and release: "Linux 6.1.0".
    std::string operatingSystem;
    /// "x86", "ARM" or "PowerPC" whatever the word size, else the kernel's own word.
    std::string cpuArchitecture;
    /// One line on the runtime and the device, for debugging.
    std::string deviceDescription;
};

} // namespace runtime
