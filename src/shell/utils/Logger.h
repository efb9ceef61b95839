#pragma once

#include <memory>
#include <string_view>

namespace shell {

class INativeExtensionMediator;

/// The shell's log: the debug trace and, after `init`, the device's log too. Secrets never go here.
struct Logger {
    static inline bool DEBUG = true;

    static void init(std::weak_ptr<INativeExtensionMediator> device);
    /// The source is the name of the class that speaks.
    static void log(std::string_view source, std::string_view message);
};

} // namespace shell
