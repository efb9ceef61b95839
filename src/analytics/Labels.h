#pragma once

#include <map>
#include <string>

namespace analytics {

/// By `ThrummLabelKeys`, or by keys of the caller's own.
using Labels = std::map<std::string, std::string, std::less<>>;

} // namespace analytics
