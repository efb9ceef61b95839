#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// Escapes all but letters, digits and `-_.!~*'()`.
std::string encodeUriComponent(std::string_view text);
/// As a component, and never "." or "..", whose dots become hyphens: escaped dots would still climb the path.
std::string encodePathSegment(std::string_view text);
/// Also leaves the separators of a URL, `;/?:@&=+$,#`.
std::string encodeUri(std::string_view text);

/// Nothing when an escape is malformed or escapes do not spell valid UTF-8.
std::optional<std::string> decodeUriComponent(std::string_view text);
/// Leaves the escapes of separators as they are.
std::optional<std::string> decodeUri(std::string_view text);

} // namespace runtime
