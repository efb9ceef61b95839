#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Named items of bytes that outlive the app, encrypted with a random key that only the user can read.
/// Every call goes to the disk, and a damaged store reads as empty. False means that nothing was changed.
namespace runtime::encrypted_store {

std::optional<std::string> item(std::string_view name);
bool setItem(std::string_view name, std::string_view bytes);
bool removeItem(std::string_view name);
void reset();

} // namespace runtime::encrypted_store
