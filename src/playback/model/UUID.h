#pragma once

#include <string>

namespace playback {

struct UUID {
    /// A session identifier in upper-case hexadecimal groups of 8-4-4-4-12: the time, then random digits.
    static std::string create();
};

} // namespace playback
