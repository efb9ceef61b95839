#pragma once

#include <string>
#include <string_view>

namespace shell {

/// A playlist object's JSON text without the viewer's sign-in token, fit to be logged or stored. A text that
/// holds no token stays exactly as it is.
std::string withoutSamlToken(std::string_view playlistObject);

} // namespace shell
