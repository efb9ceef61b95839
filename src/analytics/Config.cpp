/*
 * Keeps analytics settings in a map whose entries may lack a value; every write goes through set,
 * so the last one for a key wins.
 */
#include "analytics/Config.h"

#include "analytics/Errors.h"
#include "runtime/base/Text.h"

namespace analytics {

Config::Config(std::initializer_list<std::pair<std::string_view, Setting>> settings)
{
    for (const auto& [key, value] : settings)
        set(key, value);
}

Config::Setting Config::find(std::string_view key) const
{
    const auto found = _settings.find(key);
    // A missing key and a key without a value look the same here; has() tells them apart.
    return found == _settings.end() ? std::nullopt : found->second;
}

bool Config::require(std::string_view key, std::string_view name, bool debug) const
{
    if (!runtime::trim(text(key)).empty())
        return true;
    // Uses find, not text, so that an absent value is quoted as 'null' and an empty one as ''.
    if (debug)
        throw ArgumentError(quoting("Invalid configuration for " + std::string(name) + ":", find(key)));
    return false;
}

void Config::set(std::string_view key, Setting value)
{
    _settings.insert_or_assign(std::string(key), std::move(value));
}

void Config::overrideWith(const Config& other)
{
    for (const auto& [key, value] : other._settings)
        set(key, value);
}

} // namespace analytics
