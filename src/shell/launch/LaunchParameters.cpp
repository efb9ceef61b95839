#include "shell/launch/LaunchParameters.h"

#include <algorithm>

namespace shell {

using runtime::Value;

bool LaunchParameters::getValueAsBoolean(std::string_view key) const
{
    const auto value = getValue(key);
    return value.isText() ? value == "true" : value.truthy();
}

Value LaunchParameters::getValueOrDefault(std::string_view key, const Value& fallback) const
{
    return hasValue(key) ? getValue(key) : fallback;
}

void LaunchParameters::setValue(std::string_view key, const Value& value)
{
    if (!hasValue(key))
        ++_itemCount;
    _keyValueStore->set(key, value);
}

void LaunchParameters::removeValue(std::string_view key)
{
    _keyValueStore->remove(key);
}

bool LaunchParameters::isEqual(const LaunchParameters& other) const
{
    return _itemCount == other._itemCount && std::ranges::all_of(_keyValueStore->keys(), [&](const std::string& key) {
        return getValue(key).looselyEquals(other.getValue(key));
    });
}

} // namespace shell
