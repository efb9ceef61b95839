#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// All of a file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

/// Where a file that is packaged with the app lies, by a path such as "/icons/logo.png".
std::string packagedPath(std::string_view path);

/// Afterwards the file holds all of the old bytes or all of the new, even when the process is killed
/// meanwhile. Only the user can read it.
[[nodiscard]] bool replaceFile(const std::string& path, std::string_view bytes);
/// The same, but it fails when the file exists.
[[nodiscard]] bool createFile(const std::string& path, std::string_view bytes);

} // namespace runtime
