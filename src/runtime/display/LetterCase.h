#pragma once

#include <string>
#include <string_view>

namespace runtime {

/// For words that people read or hear, where `toLower` knows only ASCII. It does not depend on the locale.
std::string toLowerInAnyScript(std::string_view text);

} // namespace runtime
