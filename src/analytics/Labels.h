#pragma once

#include <map>
#include <string>
#include <string_view>

namespace analytics {

/// By `ThrummLabelKeys`, or by keys of the caller's own.
using Labels = std::map<std::string, std::string, std::less<>>;

inline void putLabel(Labels& labels, std::string_view key, std::string_view value)
{
    labels.insert_or_assign(std::string(key), std::string(value));
}

/// An empty value is none, and leaves the labels as they are.
inline void putLabelIfGiven(Labels& labels, std::string_view key, std::string_view value)
{
    if (!value.empty())
        putLabel(labels, key, value);
}

} // namespace analytics
