#pragma once

#include "runtime/base/ScopeExit.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace support {

/// Sets a variable of this process's environment until the result is dropped, and then puts back what it was.
inline auto setVariable(const char* name, const std::string& value)
{
    const char* before = std::getenv(name);
    auto restore = [name, before = before ? std::optional<std::string>(before) : std::nullopt] {
        if (before)
            setenv(name, before->c_str(), 1);
        else
            unsetenv(name);
    };
    setenv(name, value.c_str(), 1);
    return runtime::ScopeExit(std::move(restore));
}

} // namespace support
