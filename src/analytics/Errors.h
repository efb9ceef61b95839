#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace analytics {

/// A bad value.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A call out of order.
class IllegalOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The complaint, a blank, and the offending value between single quotes.
inline std::string quoting(std::string_view complaint, std::optional<std::string_view> value)
{
    return std::string(complaint) + " '" + std::string(value.value_or("null")) + "'";
}

} // namespace analytics
