#pragma once

#include <string>
#include <string_view>

namespace runtime {

/// The SHA-1 digest as 40 lower-case hexadecimal digits. For protocols that ask for it: it secures nothing.
std::string sha1Hex(std::string_view bytes);

} // namespace runtime
