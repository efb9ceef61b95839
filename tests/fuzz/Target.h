#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fuzz {

/// Code that must survive any input. A sanitizer's report, an exception, a failed expectation and a hang are
/// findings. Each program holds one target, which defines `FOLDER` and `create`.
class Target {
public:
    /// Its folder in tests/fuzz.
    static const char* const FOLDER;
    static std::unique_ptr<Target> create();

    virtual ~Target() = default;
    /// Leaves nothing behind that would change the next run.
    virtual void run(std::string_view input) = 0;
};

/// Stands between the documents or messages of an input that has several. Unlike a length in front of each, it
/// still holds when a mutation makes one of them longer.
inline constexpr std::string_view SEPARATOR = "\n----\n";

} // namespace fuzz
