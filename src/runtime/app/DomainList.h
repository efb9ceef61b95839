#pragma once

#include <string_view>

namespace runtime {

/// Whether the text is an http or https URL whose host lies under one of the domains that the deployment's
/// setting lists. A URL with user information never is: that is how a foreign host poses as a known one.
bool isUrlUnderDomainsOf(std::string_view setting, std::string_view url);

} // namespace runtime
